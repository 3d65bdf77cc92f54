# Sources of the shared utilities (excel).
