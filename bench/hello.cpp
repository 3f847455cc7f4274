// The baseline of the start-up row: the least a C++ program does to print a
// line. bench/bench.py builds it with the system's C++ compiler.
#include <iostream>
#include <string>

int main(int argc, char**) {
  std::string text = "hello";
  if (argc > 1) text += " again";
  std::cout << text << '\n';
  return 0;
}
