/*
 * Starts other programs through QProcess and splits typed command lines with Qt's own rules. Both
 * public starters build a QStringList and end in the same local helper; they differ in how the
 * text becomes a QString.
 */
#include "platform/Process.h"

#include "platform/QtPath.h"
#include "platform/Text.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace platform {

namespace {

bool start(const std::filesystem::path& program, const QStringList& arguments,
           const std::filesystem::path& folder) {
    QProcess process;
    process.setProgram(toQtPath(program));
    process.setArguments(arguments);
    // With an empty folder the child inherits this process's working directory.
    if (!folder.empty()) process.setWorkingDirectory(toQtPath(folder));
    return process.startDetached();
}

}  // namespace

bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& folder) {
    QStringList args;
    for (const std::string& a : arguments) args << toQt(a);
    return start(program, args, folder);
}

bool startDetachedOnFile(const std::filesystem::path& program, const std::filesystem::path& file,
                         const std::filesystem::path& folder) {
    // The name goes through the path conversion, not the Windows-1252 one that startDetached()
    // applies to its arguments.
    return start(program, QStringList{toQtPath(file)}, folder);
}

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    std::vector<std::string> out;
    for (const QString& a : QProcess::splitCommand(toQt(commandLine))) out.push_back(fromQt(a));
    return out;
}

}  // namespace platform
