# Benchmarks (red).
find_package(nlohmann_json 3 REQUIRED)
add_executable(bench_json ${CMAKE_CURRENT_LIST_DIR}/bench_json.cpp)
target_link_libraries(bench_json PRIVATE logic benchmark::benchmark nlohmann_json::nlohmann_json)
