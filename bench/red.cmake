# Benchmarks (red).
