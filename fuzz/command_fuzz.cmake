kamdex_fuzzer(command kamdex_comm)
