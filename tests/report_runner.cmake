# Tests of the report runner.
