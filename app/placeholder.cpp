// Replaced as the application delegate lands.
