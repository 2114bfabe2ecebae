# The quote sheet side of varokin-quote (--his, --pdf, --png, --layout, --open-his). Included by
# the tool's CMakeLists.txt: the sources join vk_quote_tool; drawing needs Qt's GUI modules.
target_sources(vk_quote_tool PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sheet_cli.cpp)
target_link_libraries(vk_quote_tool PUBLIC vk_quote)
if(VAROKIN_WITH_GUI)
    target_sources(vk_quote_tool PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sheet_render.cpp)
    target_link_libraries(vk_quote_tool PRIVATE Qt6::Gui Qt6::PrintSupport vk_platform_qt)
else()
    target_sources(vk_quote_tool PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sheet_render_none.cpp)
endif()

varokin_add_test(NAME quote_sheet_cli_tests WIDGETS
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/sheet_cli_test.cpp
    LIBS vk_quote_tool)
if(TARGET quote_sheet_cli_tests)
    find_program(VAROKIN_PDFTOTEXT pdftotext)
    target_compile_definitions(quote_sheet_cli_tests PRIVATE
        VAROKIN_QUOTE_FIXTURES="${PROJECT_SOURCE_DIR}/quote/tests/fixtures"
        VAROKIN_SHEET_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/tests/sheet_fixtures"
        VAROKIN_PDFTOTEXT="$<IF:$<BOOL:${VAROKIN_PDFTOTEXT}>,${VAROKIN_PDFTOTEXT},>"
        VAROKIN_QUOTE_EXE="$<TARGET_FILE:varokin-quote>"
        VAROKIN_SHEET_OUTPUT_DIR="${CMAKE_BINARY_DIR}/quote-sheets")
    add_dependencies(quote_sheet_cli_tests varokin-quote)
endif()
