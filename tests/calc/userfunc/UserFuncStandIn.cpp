// A user library for the tests: 1000 times the count plus 100 times the first
// value plus the second, reading every value the count names.

extern "C" double UserFunc(int count, const double* values)
{
    double result = 1000.0 * count;
    for (int i = 0; i < count; ++i)
        result += i == 0 ? 100 * values[i] : i == 1 ? values[i] : 0;
    return result;
}
