kamdex_fuzzer(upload kamdex_comm)
