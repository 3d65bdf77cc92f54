# Tests of the shared utilities (excel).
