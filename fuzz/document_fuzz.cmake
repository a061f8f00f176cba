kamdex_fuzzer(document kamdex_devices)
# The model text of the device tests says whether two models are equal.
target_include_directories(fuzz_document PRIVATE ${PROJECT_SOURCE_DIR}/tests)
