#pragma once
// The operator lock's question for its password, put to the user with the
// password dialog.

namespace win {
class CWnd;
}

class COperatorLock;

// The lock asks with a modal password dialog over parent (none: a top-level
// dialog); the lock must outlive the question it holds.
void InstallPasswordQuestion(COperatorLock& lock, win::CWnd* parent = nullptr);
