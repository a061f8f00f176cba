kamdex_fuzzer(info kamdex_devices)
