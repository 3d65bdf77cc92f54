# Tests of the shared utilities (grid).
