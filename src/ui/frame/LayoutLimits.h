#pragma once
// The most objects one page holds: object sections are numbered with three digits per page. A layout file or a
// pasted block counting more was not written by the program.

constexpr int kMaxPageObjects = 1000;
