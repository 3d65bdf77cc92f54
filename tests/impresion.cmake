# Tests of the shared utilities (impresion).
