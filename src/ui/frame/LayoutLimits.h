#pragma once
// The most objects one page holds: object sections are numbered with three digits per page. A layout file or a
// pasted block counting more was not written by the program.

constexpr int kMaxPageObjects = 1000;
// The most pages one layout holds: page sections are numbered from 1 with three digits.
constexpr int kMaxLayoutPages = 999;
