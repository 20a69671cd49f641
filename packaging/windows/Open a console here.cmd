@echo off
rem Opens Command Prompt in the folder of the tools, with that folder on
rem PATH, so that ravlin, quidor and tesmark run by their names alone from
rem any folder of this window.
rem
rem The folder may have any name Windows allows. Its name is used only in
rem double quotes, where & ^ ( ) and blanks are plain characters, and, with
rem delayed expansion off, a ! is one too. Its entry in PATH is in double
rem quotes, as a ; in it would end the entry otherwise. pushd, unlike cd,
rem also opens a network folder, on a drive letter of its own. The entry
rem is the name of the folder made current, as the for loop has it, which
rem no expansion reads again: a percent sign in it stays as it is.
setlocal EnableExtensions DisableDelayedExpansion
pushd "%~dp0"
for %%I in (.) do set "PATH="%%~fI";%PATH%"
cmd /k "title nodetools & echo Type a tool's name and its files, or its name and --help: ravlin --help"
