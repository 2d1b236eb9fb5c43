#pragma once
// The readings of one channel over a run of records, summed up for readers
// that show a run at once (a trace's pixel column): the first and the last
// reading, the least and the greatest ordinary value, and the kinds of the
// other readings.

#include <cmath>

struct ValueRunSummary {
    int count = 0;
    double first = 0;
    int firstStatus = 0;
    double last = 0;
    int lastStatus = 0;
    // Of the readings of status 0 below +infinity (none: least above greatest).
    double least = HUGE_VAL;
    double greatest = -HUGE_VAL;
    // Bit s for each status s from 1 to 31 among the readings, bit 0 for any other non-zero status.
    unsigned statuses = 0;
    // Readings of status 0 that are not a number, or +infinity.
    bool notANumber = false;
    bool infinity = false;

    void Take(double value, int status)
    {
        if (count++ == 0) {
            first = value;
            firstStatus = status;
        }
        last = value;
        lastStatus = status;
        if (status == 0 && value < HUGE_VAL) {
            least = value < least ? value : least;
            greatest = value > greatest ? value : greatest;
            return;
        }
        TakeOther(value, status);
    }

private:
    void TakeOther(double value, int status)
    {
        if (status != 0)
            statuses |= status > 0 && status < 32 ? 1u << status : 1u;
        else if (std::isnan(value))
            notANumber = true;
        else
            infinity = true;
    }
};
