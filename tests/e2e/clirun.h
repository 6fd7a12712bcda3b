#pragma once
// Runs fusiondesk-cli for the end-to-end tests: HOME in a scratch folder (so its event log stays
// out of the user's), PATH to the system's programs only, standard output and error captured.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fdx::e2e {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A command's JSON output as an object; a parse failure fails the test and shows the text.
inline QJsonObject parsed(const std::string& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << json;
    return document.object();
}

// A JSON record's fields as UTF-8 text.
inline std::vector<std::string> fieldsOf(const QJsonValue& record) {
    std::vector<std::string> fields;
    for (const QJsonValue& field : record.toArray())
        fields.push_back(field.toString().toStdString());
    return fields;
}

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// extraEnvironment: more NAME=VALUE entries (PGPASSFILE for the archive server's password).
inline CliRun runCli(std::vector<std::string> args, const QTemporaryDir& home,
                     std::vector<std::string> extraEnvironment = {}) {
    const std::string program = std::string(FDX_BIN_DIR) + "/fusiondesk-cli";
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string homeVariable = "HOME=" + home.path().toStdString();
    std::string pathVariable = "PATH=/usr/bin:/bin";
    std::vector<char*> envp = {homeVariable.data(), pathVariable.data()};
    for (auto& entry : extraEnvironment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string outPath = home.filePath("stdout").toStdString();
    const std::string errPath = home.filePath("stderr").toStdString();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    CliRun result;
    if (spawned != 0) return result;
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}

} // namespace fdx::e2e
