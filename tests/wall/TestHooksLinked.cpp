// A source of a product library that links the test support, and with it the test hooks.
