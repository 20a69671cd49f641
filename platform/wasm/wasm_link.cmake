# How the programs are linked for WebAssembly (the wasm preset). The C++ is
# the same as on every other host: the tools' own sources and mains, and
# platform/ with the text-stream rules. What differs is only how a program
# meets its host, and that is set here, at the link:
#
# - Under node (the programs the end-to-end tables run, tests/): the files
#   are the host's own, through node's file system (NODERAWFS), so a case's
#   files, links, FIFOs and devices are what a native program would meet.
#   The code is embedded in the program's one file: a separate .wasm is
#   fetched by path, which node 20 does not do.
# - In the page (web/): a module that a Web Worker starts once per run, with
#   the files the page hands it (the chosen files read in place, in blocks,
#   through WORKERFS) and its console bytes handed back to the page. The page
#   holds the code and hands it over too: a program that fetched it, even
#   from a data: URL of its own, would be making a connection.
#
# Both grow their memory as needed, end the runtime when main returns (so the
# standard streams are flushed and the status is the program's), and get
# their host's environment (environment.js).

set(wasm_environment_js ${CMAKE_CURRENT_LIST_DIR}/environment.js)
set(wasm_common_link_options
    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 "SHELL:--pre-js ${wasm_environment_js}")
set(wasm_node_link_options -sNODERAWFS=1 -sSINGLE_FILE=1)
# The page's content security policy allows no eval (DYNAMIC_EXECUTION=0);
# the worker calls main itself (INVOKE_RUN=0) once the files are in place.
set(wasm_page_link_options
    -sMODULARIZE=1 -sEXPORT_NAME=nodetoolsProgram -sENVIRONMENT=worker
    -sINVOKE_RUN=0 -sDYNAMIC_EXECUTION=0 -sFORCE_FILESYSTEM=1 -lworkerfs.js
    -sEXPORTED_RUNTIME_METHODS=callMain,FS,WORKERFS)

# wasm_link(TARGET node|page)
function(wasm_link target host)
  target_link_options(${target} PRIVATE ${wasm_common_link_options} ${wasm_${host}_link_options})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${wasm_environment_js})
endfunction()

# Every registered tool's program runs under node.
nodetools_tools(wasm_tools)
foreach(tool IN LISTS wasm_tools)
  wasm_link(${tool} node)
endforeach()

# nodetools_page_program(TOOL): the registered TOOL's program linked once
# more for the page, from its own sources and core and its sources for the
# page alone (WEB_SOURCES, whose functions the page calls), as TOOL.js and
# TOOL.wasm in the current binary directory's page/; the target is
# TOOL_page.
function(nodetools_page_program tool)
  get_target_property(sources ${tool} SOURCES)
  get_target_property(source_dir ${tool} SOURCE_DIR)
  get_target_property(core ${tool} NODETOOLS_CORE)
  get_target_property(web_sources ${tool} NODETOOLS_WEB_SOURCES)
  list(TRANSFORM sources PREPEND ${source_dir}/)
  add_executable(${tool}_page ${sources} ${web_sources})
  target_link_libraries(${tool}_page PRIVATE ${core} platform_entry)
  set_target_properties(${tool}_page PROPERTIES OUTPUT_NAME ${tool}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/page)
  wasm_link(${tool}_page page)
endfunction()
