kamdex_fuzzer(csv kamdex_devices)
# The model text of the device tests says whether two models are equal.
target_include_directories(fuzz_csv PRIVATE ${PROJECT_SOURCE_DIR}/tests)
