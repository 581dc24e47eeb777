// SPDX-License-Identifier: GPL-3.0-or-later
// A main for a fuzz target without libFuzzer, so that the test suite runs it with its own
// compiler: replays every file of the folders (or the files) named on the command line,
// then a fixed number of mutations of them made from a fixed seed, the same on every run.
//
//   fuzz_<target>_replay [--mutations N] FOLDER_OR_FILE...
//
// A failing input is saved as fuzz-failure-<target>.bin in the working folder (and shown
// in hex when short), ready to be copied into the target's regressions folder.
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Input {
    std::string label;
    std::string bytes;
};

// What the signal handler saves when a run fails: only plain data it can read safely.
const char* currentLabel = "";
const char* currentData = nullptr;
std::size_t currentSize = 0;
std::string failurePath;

void WriteText(const char* text) {
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void OnFailure(int signal) {
    WriteText("\nfuzz replay: the run failed on input ");
    WriteText(currentLabel);
    int fd = ::open(failurePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        std::size_t done = 0;
        while (done < currentSize) {
            ssize_t n = ::write(fd, currentData + done, currentSize - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        WriteText("\nsaved as ");
        WriteText(failurePath.c_str());
    }
    if (currentSize <= 512) {
        WriteText("\nbytes:");
        static const char kHex[] = "0123456789abcdef";
        for (std::size_t i = 0; i < currentSize; ++i) {
            auto byte = static_cast<unsigned char>(currentData[i]);
            char hex[4] = {' ', kHex[byte >> 4], kHex[byte & 15], '\0'};
            WriteText(hex);
        }
    }
    WriteText("\n");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Run(const std::string& label, const std::string& bytes) {
    currentLabel = label.c_str();
    currentData = bytes.data();
    currentSize = bytes.size();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The files of a folder in name order (or the file itself), so that runs compare.
std::vector<Input> Load(const fs::path& where) {
    std::vector<fs::path> paths;
    if (fs::is_directory(where)) {
        for (const auto& entry : fs::directory_iterator(where))
            if (entry.is_regular_file()) paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
    } else if (fs::is_regular_file(where)) {
        paths.push_back(where);
    }
    std::vector<Input> inputs;
    for (const auto& path : paths)
        inputs.push_back({path.string(), ReadFile(path)});
    return inputs;
}

// Inputs grow by inserts and splices; past this they are cut, to keep a run short.
constexpr std::size_t kMaxMutantSize = 1 << 16;

class Mutator {
public:
    explicit Mutator(const std::vector<Input>& pool) : pool_(pool) {}

    std::string Mutate(std::string bytes) {
        int steps = 1 + Below(4);
        for (int i = 0; i < steps; ++i)
            Step(bytes);
        if (bytes.size() > kMaxMutantSize) bytes.resize(kMaxMutantSize);
        return bytes;
    }

    std::size_t Below(std::size_t n) { return n == 0 ? 0 : rng_() % n; }

private:
    // The bytes the readers give a meaning to: line ends, the text end, separators of
    // the targets' inputs, the profile and mask syntax.
    static constexpr std::string_view kTokens[] = {"\r",
                                                   "\n",
                                                   "\r\n",
                                                   "\n\r",
                                                   "\x1a",
                                                   std::string_view("\0", 1),
                                                   "=",
                                                   "[",
                                                   "]",
                                                   ";",
                                                   " ",
                                                   "\t",
                                                   ".",
                                                   "*",
                                                   "?",
                                                   "*.*",
                                                   "\xe4\xb8\x80",
                                                   "\xc3"};

    void Step(std::string& bytes) {
        std::size_t at = Below(bytes.size() + 1);
        switch (Below(8)) {
        case 0: // flip a bit
            if (!bytes.empty()) bytes[Below(bytes.size())] ^= static_cast<char>(1 << Below(8));
            break;
        case 1: // replace a byte
            if (!bytes.empty()) bytes[Below(bytes.size())] = static_cast<char>(Below(256));
            break;
        case 2: // insert a byte
            bytes.insert(at, 1, static_cast<char>(Below(256)));
            break;
        case 3: // delete a few bytes
            bytes.erase(at, 1 + Below(8));
            break;
        case 4:
        case 5: { // insert a token
            std::string_view token = kTokens[Below(std::size(kTokens))];
            bytes.insert(at, token.data(), token.size());
            break;
        }
        case 6: { // splice: this input's start, another's end
            const std::string& other = pool_[Below(pool_.size())].bytes;
            bytes = bytes.substr(0, at) + other.substr(Below(other.size() + 1));
            break;
        }
        default: { // repeat a piece elsewhere
            if (bytes.empty()) break;
            std::size_t from = Below(bytes.size());
            std::string piece = bytes.substr(from, 1 + Below(64));
            bytes.insert(Below(bytes.size() + 1), piece);
            break;
        }
        }
    }

    const std::vector<Input>& pool_;
    std::mt19937 rng_{20240611u};
};

} // namespace

int main(int argc, char** argv) {
    // fuzz_<target>_replay: the target's name alone.
    std::string target = fs::path(argv[0]).filename().string();
    if (target.starts_with("fuzz_")) target.erase(0, 5);
    if (target.ends_with("_replay")) target.resize(target.size() - 7);
    failurePath = (fs::current_path() / ("fuzz-failure-" + target + ".bin")).string();
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, OnFailure);

    long mutations = 0;
    std::vector<Input> pool;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--mutations" && i + 1 < argc) {
            mutations = std::stol(argv[++i]);
            continue;
        }
        std::vector<Input> found = Load(argv[i]);
        if (found.empty() && !fs::is_directory(argv[i])) {
            std::cerr << "fuzz replay: no such file or folder: " << argv[i] << "\n";
            return 2;
        }
        pool.insert(pool.end(), found.begin(), found.end());
    }
    if (pool.empty()) {
        std::cerr << "fuzz replay: nothing to replay\n";
        return 2;
    }
    const std::size_t files = pool.size();
    for (const Input& input : pool)
        Run(input.label, input.bytes);

    // Mutants build on each other now and then, so that changes add up.
    constexpr std::size_t kMaxPool = 512;
    Mutator mutator(pool);
    std::string label;
    for (long i = 0; i < mutations; ++i) {
        const Input& base = pool[mutator.Below(pool.size())];
        label = "mutation " + std::to_string(i) + " of " + base.label;
        std::string mutant = mutator.Mutate(base.bytes);
        Run(label, mutant);
        if (pool.size() < kMaxPool && mutator.Below(4) == 0)
            pool.push_back({label, std::move(mutant)});
    }
    std::cout << target << ": " << files << " files and " << mutations
              << " mutations replayed, every check held\n";
    return 0;
}
