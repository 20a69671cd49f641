@echo off
rem Opens Command Prompt in the folder of the tools, with that folder on
rem PATH, so that ravlin, quidor and tesmark run by their names alone from
rem any folder of this window.
cd /d "%~dp0"
set "PATH=%~dp0;%PATH%"
cmd /k "title nodetools & echo Type a tool's name and its files, or its name and --help: ravlin --help"
