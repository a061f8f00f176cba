kamdex_benchmark(model kamdex_model)
