// SDL window, input and clock backends (to be written).
