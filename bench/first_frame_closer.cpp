// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program as a pupil would, waits on the X server for its window's first frame, closes
// the window as a window manager does and reports what the run cost. It watches from outside, so
// the program runs unchanged and any program can be measured the same way.
//   first_frame_closer [--idle SECONDS] -- PROGRAM [ARGS...]
// Prints first_frame_ms (start to first frame), map_ms (start to the window's map), idle_cpu_ms
// (with --idle: processor time in that many seconds after the first frame), exit_ms (close
// message to exit), cpu_ms and maxrss_kib (the whole run's processor time and peak memory) and
// status (exit status, 128 + signal if killed).
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto windowTimeout = std::chrono::seconds(20);
constexpr auto exitTimeout = std::chrono::seconds(10);

// What ends a run early: main reports it, and the child is stopped on the way out.
struct Failure
{
    std::string message;
};

[[noreturn]] void fail(const std::string &message)
{
    throw Failure{message};
}

// The program under measure, stopped when the run leaves before it has exited.
class Child
{
public:
    Child() = default;
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    ~Child()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    void started(pid_t pid) { m_pid = pid; }
    void exited() { m_pid = -1; }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T>
using Reply = std::unique_ptr<T, FreeReply>;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr));
    if (!reply)
        fail("cannot intern the atom " + std::string(name));
    return reply->atom;
}

struct Atoms
{
    xcb_atom_t pid;
    xcb_atom_t protocols;
    xcb_atom_t deleteWindow;
};

std::vector<uint32_t> property32(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The program's main window: its own, and one a window manager would offer to close.
bool isProgramWindow(xcb_connection_t *connection, Atoms atoms, pid_t program, xcb_window_t window)
{
    const std::vector<uint32_t> pid = property32(connection, window, atoms.pid, XCB_ATOM_CARDINAL);
    if (pid.empty() || static_cast<pid_t>(pid.front()) != program)
        return false;
    const std::vector<uint32_t> protocols
        = property32(connection, window, atoms.protocols, XCB_ATOM_ATOM);
    for (const uint32_t protocol : protocols) {
        if (protocol == atoms.deleteWindow)
            return true;
    }
    return false;
}

bool isViewable(xcb_connection_t *connection, xcb_window_t window)
{
    const Reply<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE && reply->override_redirect == 0;
}

// Processor time the process has used so far, from the kernel's count in clock ticks.
double cpuMsOf(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    // The command name in parentheses may hold spaces; the fields after it do not.
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos)
        fail("cannot read /proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(line.substr(end + 1));
    std::string field;
    // After the name: state, then ten fields, then utime and stime.
    for (int i = 0; i < 11; ++i)
        fields >> field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Watched
{
    xcb_damage_damage_t damage = 0;
    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> firstFrame;
};

class Watcher
{
public:
    Watcher(xcb_connection_t *connection, Atoms atoms, pid_t program, uint8_t damageEvent)
        : m_connection(connection)
        , m_atoms(atoms)
        , m_program(program)
        , m_damageEvent(damageEvent)
    {
    }

    // From the window's creation on, so that the damage object is there before the program
    // paints: it paints only on the exposure its own map brings, after the map itself.
    void watch(xcb_window_t window)
    {
        if (m_windows.count(window) != 0)
            return;
        Watched &watched = m_windows[window];
        watched.damage = xcb_generate_id(m_connection);
        xcb_damage_create(m_connection, watched.damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }

    void mapped(xcb_window_t window, Clock::time_point when)
    {
        watch(window);
        m_windows[window].mapped = when;
        consider(window);
    }

    void handle(const xcb_generic_event_t &event, Clock::time_point when)
    {
        const uint8_t type = event.response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto &created = reinterpret_cast<const xcb_create_notify_event_t &>(event);
            watch(created.window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto &map = reinterpret_cast<const xcb_map_notify_event_t &>(event);
            mapped(map.window, when);
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto &unmap = reinterpret_cast<const xcb_unmap_notify_event_t &>(event);
            const auto found = m_windows.find(unmap.window);
            if (found != m_windows.end() && found->first != m_target) {
                found->second.mapped.reset();
                found->second.firstFrame.reset();
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto &destroyed = reinterpret_cast<const xcb_destroy_notify_event_t &>(event);
            if (destroyed.window == m_target)
                fail("the window was destroyed before its first frame");
            m_windows.erase(destroyed.window);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            // Properties set after the map still make the window the program's.
            const auto &property = reinterpret_cast<const xcb_property_notify_event_t &>(event);
            consider(property.window);
        } else if (type == m_damageEvent) {
            const auto &damage = reinterpret_cast<const xcb_damage_notify_event_t &>(event);
            const auto found = m_windows.find(damage.drawable);
            if (found == m_windows.end())
                return;
            // Reported once until subtracted: subtract, so a frame after an early one is seen.
            xcb_damage_subtract(m_connection, found->second.damage, XCB_NONE, XCB_NONE);
            xcb_flush(m_connection);
            if (found->second.mapped && !found->second.firstFrame)
                found->second.firstFrame = when;
        }
    }

    xcb_window_t target() const { return m_target; }

    std::optional<Clock::time_point> targetMapped() const
    {
        return m_target == 0 ? std::nullopt : m_windows.at(m_target).mapped;
    }

    std::optional<Clock::time_point> firstFrame() const
    {
        return m_target == 0 ? std::nullopt : m_windows.at(m_target).firstFrame;
    }

private:
    void consider(xcb_window_t window)
    {
        const auto found = m_windows.find(window);
        if (m_target != 0 || found == m_windows.end() || !found->second.mapped)
            return;
        if (isProgramWindow(m_connection, m_atoms, m_program, window))
            m_target = window;
    }

    xcb_connection_t *m_connection;
    Atoms m_atoms;
    pid_t m_program;
    uint8_t m_damageEvent;
    std::map<xcb_window_t, Watched> m_windows;
    xcb_window_t m_target = 0;
};

struct Arguments
{
    double idleSeconds = 0;
    std::vector<char *> program;
};

Arguments parse(int argc, char *argv[])
{
    Arguments arguments;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc) {
            char *end = nullptr;
            arguments.idleSeconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || arguments.idleSeconds < 0)
                fail("--idle wants a number of seconds");
        } else {
            fail(std::string("unknown argument ") + argv[i]);
        }
    }
    if (i + 1 >= argc)
        fail("usage: first_frame_closer [--idle SECONDS] -- PROGRAM [ARGS...]");
    arguments.program.assign(argv + i + 1, argv + argc);
    arguments.program.push_back(nullptr);
    return arguments;
}

// Waits for the child up to `deadline`; the exit status as wait4 gives it, or none in time.
std::optional<int> reap(Child &child, int signals, Clock::time_point deadline, rusage &usage)
{
    for (;;) {
        // Drained before asking, so an exit after the question still wakes the poll below.
        signalfd_siginfo info{};
        while (read(signals, &info, sizeof info) > 0) { }
        int status = 0;
        const pid_t done = wait4(child.pid(), &status, WNOHANG, &usage);
        if (done == child.pid()) {
            child.exited();
            return status;
        }
        if (done < 0)
            fail(std::string("wait4: ") + std::strerror(errno));
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd signal{signals, POLLIN, 0};
        poll(&signal, 1, static_cast<int>(left.count()) + 1);
    }
}

int statusCode(int status)
{
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

int run(int argc, char *argv[])
{
    const Arguments arguments = parse(argc, argv);
    const std::string name = arguments.program.front();

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0)
        fail("cannot open the X display");
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0)
        fail("the X server has no DAMAGE extension");
    const Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    if (!version)
        fail("the X server's DAMAGE extension does not answer");
    const Atoms atoms{atom(connection, "_NET_WM_PID"), atom(connection, "WM_PROTOCOLS"),
        atom(connection, "WM_DELETE_WINDOW")};

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    // In force before the program starts, so none of its windows goes by unseen.
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (const Reply<xcb_generic_error_t> error(xcb_request_check(connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &rootMask)));
        error)
        fail("cannot watch the root window");

    const int xcbFd = xcb_get_file_descriptor(connection);
    fcntl(xcbFd, F_SETFD, fcntl(xcbFd, F_GETFD) | FD_CLOEXEC);
    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    sigset_t oldMask;
    sigprocmask(SIG_BLOCK, &childSignal, &oldMask);
    const int signals = signalfd(-1, &childSignal, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signals < 0)
        fail(std::string("signalfd: ") + std::strerror(errno));

    // Tells the parent why exec failed; closed by a successful exec, so a read of nothing is
    // success.
    std::array<int, 2> execPipe{};
    if (pipe2(execPipe.data(), O_CLOEXEC) != 0)
        fail(std::string("pipe2: ") + std::strerror(errno));

    const Clock::time_point start = Clock::now();
    Child child;
    const pid_t pid = fork();
    if (pid < 0)
        fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        sigprocmask(SIG_SETMASK, &oldMask, nullptr);
        execvp(arguments.program.front(), arguments.program.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(execPipe[1], &error, sizeof error);
        _exit(127);
    }
    child.started(pid);
    close(execPipe[1]);
    int execError = 0;
    if (read(execPipe[0], &execError, sizeof execError) > 0)
        fail("cannot start " + name + ": " + std::strerror(execError));
    close(execPipe[0]);

    Watcher watcher(
        connection, atoms, pid, static_cast<uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY));
    // Windows that are there already, should one have been mapped before the watch began.
    if (const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
        tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        for (int i = 0; i < count; ++i) {
            if (isViewable(connection, children[i]))
                watcher.mapped(children[i], Clock::now());
            else
                watcher.watch(children[i]);
        }
    }

    rusage usage{};
    const Clock::time_point windowDeadline = start + windowTimeout;
    while (!watcher.firstFrame()) {
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)})
            watcher.handle(*event, Clock::now());
        if (watcher.firstFrame())
            break;
        if (xcb_connection_has_error(connection) != 0)
            fail("lost the connection to the X server");
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(windowDeadline - Clock::now());
        if (left.count() <= 0)
            fail(name
                + (watcher.target() == 0 ? " showed no window within 20 s"
                                         : " mapped its window but drew no frame within 20 s"));
        std::array<pollfd, 2> fds{pollfd{xcbFd, POLLIN, 0}, pollfd{signals, POLLIN, 0}};
        poll(fds.data(), fds.size(), static_cast<int>(left.count()) + 1);
        if (fds[1].revents != 0) {
            if (const std::optional<int> status = reap(child, signals, Clock::now(), usage))
                fail(name + " exited before its first frame, status "
                    + std::to_string(statusCode(*status)));
        }
    }
    const std::optional<Clock::time_point> frame = watcher.firstFrame();
    const std::optional<Clock::time_point> mapped = watcher.targetMapped();
    if (!frame || !mapped)
        fail("the first frame came before the window's map");
    const Clock::time_point firstFrame = *frame;

    std::optional<double> idleCpuMs;
    if (arguments.idleSeconds > 0) {
        const double before = cpuMsOf(pid);
        const auto idleEnd = Clock::now()
            + std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(arguments.idleSeconds));
        if (const std::optional<int> status = reap(child, signals, idleEnd, usage))
            fail(name + " exited while left idle, status " + std::to_string(statusCode(*status)));
        idleCpuMs = cpuMsOf(pid) - before;
    }

    // What a window manager sends when the window's close button is pressed.
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = watcher.target();
    close.type = atoms.protocols;
    close.data.data32[0] = atoms.deleteWindow;
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, watcher.target(), XCB_EVENT_MASK_NO_EVENT,
        reinterpret_cast<const char *>(&close));
    xcb_flush(connection);
    const Clock::time_point closed = Clock::now();
    const std::optional<int> status = reap(child, signals, closed + exitTimeout, usage);
    if (!status)
        fail(name + " did not exit within 10 s of the close message");
    const Clock::time_point exited = Clock::now();
    xcb_disconnect(connection);

    const double cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    std::printf("first_frame_ms=%.1f\n", msBetween(start, firstFrame));
    std::printf("map_ms=%.1f\n", msBetween(start, *mapped));
    if (idleCpuMs)
        std::printf("idle_cpu_ms=%.0f\n", *idleCpuMs);
    std::printf("exit_ms=%.1f\n", msBetween(closed, exited));
    std::printf("cpu_ms=%.1f\n", cpuMs);
    std::printf("maxrss_kib=%ld\n", usage.ru_maxrss);
    std::printf("status=%d\n", statusCode(*status));
    std::fflush(stdout);
    if (statusCode(*status) != 0) {
        std::fprintf(stderr, "first_frame_closer: %s exited with status %d after the close\n",
            name.c_str(), statusCode(*status));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    try {
        return run(argc, argv);
    } catch (const Failure &failure) {
        std::fprintf(stderr, "first_frame_closer: %s\n", failure.message.c_str());
        return 1;
    }
}
