// vkscript FILE: runs an install script file (Windows-1252) for tests and for trying scripts by
// hand. Exit status 0 when "main" returned, 1 when scanning, parsing or the pre-check failed,
// 2 after a run-time error.
#include "platform/readfile.h"
#include "platform/text.h"
#include "script_runner.h"

#include <QFile>

#include <cstdint>
#include <iostream>
#include <string>

namespace {

// Install scripts are small texts; anything larger is no script.
constexpr std::uint64_t MaxScriptBytes = 16 * 1024 * 1024;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Aufruf: vkscript DATEI\n";
        return vk::script::PreparationFailed;
    }
    const vk::ReadResult file = vk::readFileLimited(QFile::decodeName(argv[1]), MaxScriptBytes);
    if (!file) {
        std::cerr << "vkscript: " << argv[1] << " kann nicht gelesen werden: " << vk::fromAnsi(file.reason).toStdString()
                  << "\n";
        return vk::script::PreparationFailed;
    }
    const vk::script::RunStatus status = vk::script::runScript(file.bytes, std::cout);
    std::cout.flush();
    return status;
}
