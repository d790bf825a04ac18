// vkscript FILE: runs an install script file (Windows-1252) for tests and for trying scripts by
// hand. Exit status 0 when "main" returned, 1 when scanning, parsing or the pre-check failed,
// 2 after a run-time error.
#include "script_runner.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Aufruf: vkscript DATEI\n";
        return vk::script::PreparationFailed;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << "vkscript: " << argv[1] << " kann nicht gelesen werden\n";
        return vk::script::PreparationFailed;
    }
    const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const vk::script::RunStatus status = vk::script::runScript(source, std::cout);
    std::cout.flush();
    return status;
}
