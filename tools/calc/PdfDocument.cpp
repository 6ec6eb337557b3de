/*
 * Makes a PDF by running brenmoor-pdf from the program folder as a child process. The RTF text
 * goes down a pipe onto the child's standard input, and the document information and output path
 * go as separate arguments. Each failure before the child runs prints one line and returns 3. Once
 * it has run, its exit status decides between 0 and 3.
 */
#include "PdfDocument.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/text/TextFile.h"

extern char** environ;

namespace brenmoor {

bool IsPdfFileName(const std::filesystem::path& file) { return AsciiLowerCase(file.extension().string()) == ".pdf"; }

int WritePdfDocument(const std::filesystem::path& programFolder, const std::filesystem::path& output,
                     const std::string& rtf, const PdfDocumentInformation& information, std::ostream& err) {
    const std::filesystem::path writer = programFolder / kPdfWriterProgram;
    // Checked up front so that a missing writer gets a clear message instead of a spawn error.
    if (::access(writer.c_str(), X_OK) != 0) {
        err << "brenmoor-calc: " << output.string() << ": a PDF is made by " << kPdfWriterProgram
            << ", which is not beside brenmoor-calc (this build has no Qt)\n";
        return 3;
    }
    int pipeEnds[2];
    // O_CLOEXEC keeps both pipe ends out of the child. Only the read end survives the exec,
    // because it is duplicated onto the child's standard input.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        err << "brenmoor-calc: " << output.string() << ": cannot be written (" << std::strerror(errno) << ")\n";
        return 3;
    }
    std::vector<std::string> arguments = {writer.string(), "--title",  information.title,   "--subject",
                                          information.subject, "--author", information.author, "-o",
                                          output.string(),   "-"};
    // argv points into `arguments`, which must stay alive until posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, writer.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    if (spawned != 0) {
        ::close(pipeEnds[1]);
        err << "brenmoor-calc: " << kPdfWriterProgram << " could not be started (" << std::strerror(spawned) << ")\n";
        return 3;
    }
    // A writer that ends early must not end brenmoor-calc with SIGPIPE.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    // After a short write the loop continues from where it stopped and retries on EINTR. Any other
    // error, such as EPIPE from a writer that has quit, stops the loop, and the exit status then
    // gives the result.
    for (std::size_t written = 0; written < rtf.size();) {
        const ssize_t n = ::write(pipeEnds[1], rtf.data() + written, rtf.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(pipeEnds[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The writer has told why on the shared standard error.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 3;
}

}  // namespace brenmoor
