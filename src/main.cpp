// fizzaro: the desktop runner. Flags: see README.
int main() { return 0; }
