kamdex_fuzzer(receive kamdex_comm)
# The scripted serial line of the link tests.
target_include_directories(fuzz_receive PRIVATE ${PROJECT_SOURCE_DIR}/tests)
