# Sources of the shared utilities (red).
