# Tests of the shared utilities (red).
