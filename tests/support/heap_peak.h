#pragma once
// The most heap a stretch of a test had in use at once, every thread counted. Under
// AddressSanitizer it counts each allocation and free through the sanitizer's hooks (a
// gigabyte asked for and freed at once is seen); in a plain build it falls back to
// the peak resident size, which sees only memory that was touched.
class HeapPeak {
public:
    HeapPeak();   // counting from now
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;
    // Bytes above what was in use when counting began, at the highest point so far.
    long long peakBytes() const;
    static bool exact();  // whether every allocation is counted
};
