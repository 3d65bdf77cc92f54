# Sources of the shared utilities (impresion).
