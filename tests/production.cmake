# Tests of milk production.
