kamdex_fuzzer(logic_text kamdex_comm)
