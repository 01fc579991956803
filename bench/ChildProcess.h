#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace pitchnote::bench {

// What one whole process cost, as the kernel counted it, and, when it reports the moment it was
// after (reportMoment), the wall time from its start to then and its CPU time up to then.
struct ProcessCost
{
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
    double momentMs = -1;
    double momentCpuMs = -1;
};

inline double cpuMsOf(const timeval &user, const timeval &system)
{
    const auto ms = [](const timeval &time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return ms(user) + ms(system);
}

// In the child, at its end: the most memory it ever held resident, as the system counted it
// for this program alone. The peak that wait4 reports is at least the parent's own at the
// moment of the start (the started program replaces a copy of the parent's address space), so a
// program smaller than the benchmark that starts it would seem as large as the benchmark.
inline void reportPeak()
{
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long kilobytes = 0;
            if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) {
                std::printf("peak %ld\n", kilobytes);
                break;
            }
        }
        std::fclose(status);
    }
    std::fflush(stdout);
}

// In the child: its moment (a frame shown, say) on its standard output, as the clock's time and
// its own CPU time so far; what it does after (its teardown) then counts in the whole only.
inline void reportMoment()
{
    struct rusage usage
    {
    };
    getrusage(RUSAGE_SELF, &usage);
    const double now = std::chrono::duration<double, std::milli>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    std::printf("moment %.4f %.4f\n", now, cpuMsOf(usage.ru_utime, usage.ru_stime));
    std::fflush(stdout);
}

// Runs a program to its end with the given variables added to the environment; a failed start or
// exit ends the benchmark, as a figure of a process that broke would mean nothing.
inline ProcessCost runProcess(const std::vector<std::string> &arguments,
                              const std::vector<std::string> &variables = {})
{
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    for (const std::string &variable : variables) {
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(environment,
                      [&name](const std::string &entry) { return entry.starts_with(name); });
        environment.push_back(variable);
    }
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    std::string said;
    char chunk[512];
    for (ssize_t got; (got = read(output[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, size_t(got));
    close(output[0]);
    int status = 0;
    struct rusage usage
    {
    };
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s %s failed\n", argv[0], arguments.size() > 1 ? argv[1] : "");
        std::exit(1);
    }
    ProcessCost cost { std::chrono::duration<double, std::milli>(end - start).count(),
                       cpuMsOf(usage.ru_utime, usage.ru_stime), usage.ru_maxrss / 1024.0 };
    // A program that reports its own peak is taken at its word.
    long ownPeak = 0;
    if (const size_t at = said.find("peak ");
        at != std::string::npos && std::sscanf(said.c_str() + at, "peak %ld", &ownPeak) == 1)
        cost.peakMb = ownPeak / 1024.0;
    double moment = 0;
    double momentCpu = 0;
    if (const size_t at = said.find("moment "); at != std::string::npos
        && std::sscanf(said.c_str() + at, "moment %lf %lf", &moment, &momentCpu) == 2) {
        cost.momentMs
            = moment - std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
        cost.momentCpuMs = momentCpu;
    }
    return cost;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A program beside its baseline, run by turns so that a busy moment of the machine falls on
// both: each iteration is one run of each. Reports min and median of wall and CPU time and the
// peak resident memory, the program's and the baseline's, and their ratios of the medians; and
// when both report their moment, the same up to it (at_...). The time of an iteration is the
// program's up to its moment, or its whole run.
inline void runBeside(benchmark::State &state, const std::vector<std::string> &program,
                      const std::vector<std::string> &baseline,
                      const std::vector<std::string> &variables)
{
    std::vector<double> wall, cpu, peak, baseWall, baseCpu, basePeak;
    std::vector<double> moment, momentCpu, baseMoment, baseMomentCpu;
    for (auto _ : state) {
        const ProcessCost base = runProcess(baseline, variables);
        const ProcessCost own = runProcess(program, variables);
        baseWall.push_back(base.wallMs);
        baseCpu.push_back(base.cpuMs);
        basePeak.push_back(base.peakMb);
        wall.push_back(own.wallMs);
        cpu.push_back(own.cpuMs);
        peak.push_back(own.peakMb);
        if (own.momentMs >= 0 && base.momentMs >= 0) {
            moment.push_back(own.momentMs);
            momentCpu.push_back(own.momentCpuMs);
            baseMoment.push_back(base.momentMs);
            baseMomentCpu.push_back(base.momentCpuMs);
        }
        state.SetIterationTime((own.momentMs >= 0 ? own.momentMs : own.wallMs) / 1e3);
    }
    state.counters["min_ms"] = *std::min_element(wall.begin(), wall.end());
    state.counters["med_ms"] = median(wall);
    state.counters["base_min_ms"] = *std::min_element(baseWall.begin(), baseWall.end());
    state.counters["base_med_ms"] = median(baseWall);
    state.counters["cpu_med_ms"] = median(cpu);
    state.counters["base_cpu_med_ms"] = median(baseCpu);
    state.counters["peak_mb"] = median(peak);
    state.counters["base_peak_mb"] = median(basePeak);
    state.counters["x_wall"] = median(wall) / median(baseWall);
    state.counters["x_cpu"] = median(cpu) / median(baseCpu);
    state.counters["x_peak"] = median(peak) / median(basePeak);
    if (moment.empty())
        return;
    // Up to the moment each reported: what the user waits for, without the teardown.
    state.counters["at_med_ms"] = median(moment);
    state.counters["base_at_med_ms"] = median(baseMoment);
    state.counters["at_cpu_med_ms"] = median(momentCpu);
    state.counters["base_at_cpu_med_ms"] = median(baseMomentCpu);
    state.counters["x_at_wall"] = median(moment) / median(baseMoment);
    state.counters["x_at_cpu"] = median(momentCpu) / median(baseMomentCpu);
}

// This very program, to start it again in one of its modes.
inline std::string ownPath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        std::exit(1);
    return std::string(path, size_t(length));
}

} // namespace pitchnote::bench
