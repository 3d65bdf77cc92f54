# Benchmarks (grid).
