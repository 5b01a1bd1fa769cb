# The test host: a host window made through the platform layer, the six KROI_*
# accessors exported from the test program, the module loaded as a host loads it.
# Included by the test suites and by the script-call fuzzer.
set(KGR_HARNESS_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(kgr_harness STATIC ${KGR_HARNESS_DIR}/call_context.cpp ${KGR_HARNESS_DIR}/host_window.cpp
            ${KGR_HARNESS_DIR}/module_host.cpp ${KGR_HARNESS_DIR}/message_boxes.cpp ${KGR_HARNESS_DIR}/pixels.cpp)
target_include_directories(kgr_harness PUBLIC ${CMAKE_SOURCE_DIR} ${KGR_HARNESS_DIR})
target_link_libraries(kgr_harness PUBLIC kgrplatform GTest::gtest ${CMAKE_DL_LIBS})
# The module finds the accessors by name in the program: export its symbols.
target_link_options(kgr_harness INTERFACE -rdynamic)
