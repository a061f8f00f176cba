kamdex_fuzzer(cam_text kamdex_model)
