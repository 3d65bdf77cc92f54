# Tests of the report designer.
