#pragma once
// The receiving side of window messages between processes: top-level windows
// of this process registered under their class name and title, reachable by
// other processes of this user through a socket of the process. Every arrival
// goes through one dispatcher, which by default runs the window's procedure on
// the port's receiving thread (a send on a thread of its own, so that finds
// and posts never wait behind a slow receiver); the window layer replaces it
// to run arrivals on the thread of its windows. The receiving thread reads
// every connection as its bytes come, so an idle one holds up no other. From
// another process only messages of plain numbers pass (WM_USER and above, and
// the few system messages without pointers), and WM_COPYDATA with its block.

#include "win/ipc/RemoteWindow.h"
#include "win/kernel/WinTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace win {

class CMessageFrame;

class CMessagePort {
public:
    using WindowProcedure = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;

    // One message for a registered window. For WM_COPYDATA lParam points to a
    // COPYDATASTRUCT that lives until the dispatcher returns; a posted arrival
    // is answered before it is dispatched and its result is dropped.
    struct Arrival {
        RemoteWindow window;
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        BOOL posted = FALSE;
        WindowProcedure procedure;

        LRESULT Deliver() const { return procedure(message, wParam, lParam); }
    };
    using Dispatcher = std::function<LRESULT(const Arrival& arrival)>;

    static CMessagePort& Instance();

    CMessagePort() = default;
    ~CMessagePort();
    CMessagePort(const CMessagePort&) = delete;
    CMessagePort& operator=(const CMessagePort&) = delete;

    // Registers a window and starts the receiving side on first use. Gives a
    // null handle when the per-user folder or the socket cannot be used.
    RemoteWindow RegisterWindow(const std::string& className, const std::string& title, WindowProcedure procedure);
    void UnregisterWindow(RemoteWindow window);
    BOOL SetWindowTitle(RemoteWindow window, const std::string& title);
    // An empty dispatcher restores the default. Returns the one replaced
    // (empty for the default), so that a caller can put it back.
    Dispatcher SetDispatcher(Dispatcher dispatcher);
    // A message of the program whose lParam points into the sender: other
    // processes' arrivals of it are refused like the system's pointer messages.
    void RefuseFromOtherProcesses(UINT message);

    // A null name matches any; names compare without case, as window names do.
    RemoteWindow FindLocalWindow(const char* className, const char* title) const;
    BOOL IsLocalWindow(RemoteWindow window) const;
    // Runs a message for a window of this process on the calling thread.
    BOOL DeliverLocal(RemoteWindow window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The receiving thread, or a thread that serves a send.
    bool IsReceivingThread() const;

    // The socket of a process in the per-user folder ("" when there is none).
    static std::string SocketPathOf(DWORD processId);

    // Stops receiving and removes the socket; windows stay registered.
    void Stop();

private:
    struct Window {
        std::string className;
        std::string title;
        WindowProcedure procedure;
    };

    // A connection whose frame is still being read.
    struct Incoming;

    bool EnsureStarted();
    void Receive();
    void Accept(std::vector<Incoming>& incoming);
    // False once the connection is no longer read by the receiving thread.
    bool ReadSome(Incoming& connection);
    // True when the connection was handed to a thread of its own.
    bool Serve(int client, long peerProcess, CMessageFrame& frame);
    // Another process's pointers mean nothing here.
    bool MayPass(long peerProcess, UINT message, LPARAM lParam);
    void ServeSendApart(int client, CMessageFrame frame, Arrival arrival);
    LRESULT Dispatch(const Arrival& arrival);
    bool LookUp(RemoteWindow window, WindowProcedure& procedure) const;

    mutable std::mutex m_lock;
    std::map<DWORD, Window> m_windows;
    DWORD m_nextNumber = 1;
    Dispatcher m_dispatcher;
    std::unique_ptr<std::thread> m_thread;
    int m_listenFd = -1;
    int m_wakeFds[2] = { -1, -1 };
    std::string m_socketPath;
    DWORD m_ownerProcess = 0;
    std::set<UINT> m_refusedLogged;
    std::set<UINT> m_pointerMessages;
};

} // namespace win
