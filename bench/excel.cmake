# Benchmarks (excel).
