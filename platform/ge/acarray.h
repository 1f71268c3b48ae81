// AcArray<T>: the host's dynamic array.
//
// An array has a logical length (the elements in use) and a physical length
// (the elements allocated). When an append or insert needs room, the physical
// length grows by at least the grow length (8 unless the constructor says
// otherwise) and by at least half the current physical length, so long runs of
// appends stay linear. Arrays copy by value. Indexes are ints as in the host;
// an index outside [0, logicalLength()) throws std::out_of_range instead of
// touching memory it does not own.
//
// T must be default-constructible and copy-assignable: the slots between the
// logical and the physical length hold default-constructed values.
#pragma once
#pragma GCC visibility push(default)

#include <type_traits>
#include <utility>

// Throws std::out_of_range (kept out of line so that this header stays light).
[[noreturn]] void acArrayThrowOutOfRange(const char* what);

template <class T> class AcArray {
public:
    explicit AcArray(int physicalLength = 0, int growLength = 8) : mGrowLen(growLength > 0 ? growLength : 8) {
        if (physicalLength > 0) {
            mpArray = new T[physicalLength]();
            mPhysicalLen = physicalLength;
        }
    }
    AcArray(const AcArray& src) : mGrowLen(src.mGrowLen) {
        if (src.mLogicalLen > 0) {
            mpArray = new T[src.mLogicalLen]();
            mPhysicalLen = src.mLogicalLen;
            for (int i = 0; i < src.mLogicalLen; ++i)
                mpArray[i] = src.mpArray[i];
            mLogicalLen = src.mLogicalLen;
        }
    }
    AcArray(AcArray&& src) noexcept
        : mpArray(src.mpArray), mPhysicalLen(src.mPhysicalLen), mLogicalLen(src.mLogicalLen),
          mGrowLen(src.mGrowLen) {
        src.mpArray = nullptr;
        src.mPhysicalLen = 0;
        src.mLogicalLen = 0;
    }
    ~AcArray() { delete[] mpArray; }

    AcArray& operator=(const AcArray& src) {
        if (this == &src) return *this;
        if (mPhysicalLen < src.mLogicalLen) {
            T* fresh = new T[src.mLogicalLen]();
            delete[] mpArray;
            mpArray = fresh;
            mPhysicalLen = src.mLogicalLen;
        }
        for (int i = 0; i < src.mLogicalLen; ++i)
            mpArray[i] = src.mpArray[i];
        mLogicalLen = src.mLogicalLen;
        return *this;
    }
    AcArray& operator=(AcArray&& src) noexcept {
        if (this == &src) return *this;
        delete[] mpArray;
        mpArray = src.mpArray;
        mPhysicalLen = src.mPhysicalLen;
        mLogicalLen = src.mLogicalLen;
        mGrowLen = src.mGrowLen;
        src.mpArray = nullptr;
        src.mPhysicalLen = 0;
        src.mLogicalLen = 0;
        return *this;
    }
    bool operator==(const AcArray& other) const {
        if (mLogicalLen != other.mLogicalLen) return false;
        for (int i = 0; i < mLogicalLen; ++i)
            if (!(mpArray[i] == other.mpArray[i])) return false;
        return true;
    }
    bool operator!=(const AcArray& other) const { return !(*this == other); }

    // Element access.
    T& operator[](int i) { return mpArray[check(i)]; }
    const T& operator[](int i) const { return mpArray[check(i)]; }
    T& at(int i) { return mpArray[check(i)]; }
    const T& at(int i) const { return mpArray[check(i)]; }
    AcArray& setAt(int i, const T& value) {
        mpArray[check(i)] = value;
        return *this;
    }
    AcArray& setAll(const T& value) {
        for (int i = 0; i < mLogicalLen; ++i)
            mpArray[i] = value;
        return *this;
    }
    T& first() { return at(0); }
    const T& first() const { return at(0); }
    T& last() { return at(mLogicalLen - 1); }
    const T& last() const { return at(mLogicalLen - 1); }

    // Adding. append returns the new element's index.
    int append(const T& value) {
        if (mLogicalLen >= mPhysicalLen) {
            T copy(value); // value may live in this array
            grow(mLogicalLen + 1);
            mpArray[mLogicalLen] = std::move(copy);
        } else {
            mpArray[mLogicalLen] = value;
        }
        return mLogicalLen++;
    }
    // Appends all of another array. (A template so that a braced point such
    // as append({0, 0}) never reads as an array.)
    template <class Other, class = std::enable_if_t<std::is_same_v<Other, AcArray>>>
    AcArray& append(const Other& other) {
        if (&other == this) {
            AcArray copy(other);
            return append(copy);
        }
        if (mLogicalLen + other.mLogicalLen > mPhysicalLen) grow(mLogicalLen + other.mLogicalLen);
        for (int i = 0; i < other.mLogicalLen; ++i)
            mpArray[mLogicalLen + i] = other.mpArray[i];
        mLogicalLen += other.mLogicalLen;
        return *this;
    }
    // Inserts before index; index == length() appends.
    AcArray& insertAt(int index, const T& value) {
        if (index < 0 || index > mLogicalLen) acArrayThrowOutOfRange("AcArray::insertAt: index out of range");
        T copy(value);
        if (mLogicalLen >= mPhysicalLen) grow(mLogicalLen + 1);
        for (int i = mLogicalLen; i > index; --i)
            mpArray[i] = std::move(mpArray[i - 1]);
        mpArray[index] = std::move(copy);
        ++mLogicalLen;
        return *this;
    }

    // Removing.
    AcArray& removeAt(int index) {
        check(index);
        for (int i = index; i < mLogicalLen - 1; ++i)
            mpArray[i] = std::move(mpArray[i + 1]);
        --mLogicalLen;
        mpArray[mLogicalLen] = T();
        return *this;
    }
    // Removes the first element equal to value at or after start.
    bool remove(const T& value, int start = 0) {
        int index = 0;
        if (!find(value, index, start)) return false;
        removeAt(index);
        return true;
    }
    AcArray& removeFirst() { return removeAt(0); }
    AcArray& removeLast() { return removeAt(mLogicalLen - 1); }
    AcArray& removeAll() {
        for (int i = 0; i < mLogicalLen; ++i)
            mpArray[i] = T();
        mLogicalLen = 0;
        return *this;
    }
    // Removes the elements startIndex..endIndex, both included.
    AcArray& removeSubArray(int startIndex, int endIndex) {
        check(startIndex);
        check(endIndex);
        if (endIndex < startIndex) return *this;
        const int count = endIndex - startIndex + 1;
        for (int i = startIndex; i + count < mLogicalLen; ++i)
            mpArray[i] = std::move(mpArray[i + count]);
        for (int i = mLogicalLen - count; i < mLogicalLen; ++i)
            mpArray[i] = T();
        mLogicalLen -= count;
        return *this;
    }

    // Searching.
    bool contains(const T& value, int start = 0) const { return findFrom(value, start) >= 0; }
    bool find(const T& value, int& foundAt, int start = 0) const {
        const int index = findFrom(value, start);
        if (index < 0) return false;
        foundAt = index;
        return true;
    }
    // The index of the first element equal to value at or after start, or -1.
    int findFrom(const T& value, int start = 0) const {
        for (int i = start < 0 ? 0 : start; i < mLogicalLen; ++i)
            if (mpArray[i] == value) return i;
        return -1;
    }

    // Lengths.
    int length() const { return mLogicalLen; }
    int logicalLength() const { return mLogicalLen; }
    int physicalLength() const { return mPhysicalLen; }
    bool isEmpty() const { return mLogicalLen == 0; }
    int growLength() const { return mGrowLen; }
    AcArray& setGrowLength(int growLength) {
        if (growLength > 0) mGrowLen = growLength;
        return *this;
    }
    // Growing fills the new slots with default values; shrinking resets the
    // dropped ones. A negative length counts as 0.
    AcArray& setLogicalLength(int n) {
        if (n < 0) n = 0;
        if (n > mPhysicalLen) grow(n);
        for (int i = n; i < mLogicalLen; ++i)
            mpArray[i] = T();
        mLogicalLen = n;
        return *this;
    }
    // Reallocates to exactly n slots; the logical length is cut to n if longer.
    AcArray& setPhysicalLength(int n) {
        if (n < 0) n = 0;
        if (n == mPhysicalLen) return *this;
        T* fresh = n > 0 ? new T[n]() : nullptr;
        const int keep = mLogicalLen < n ? mLogicalLen : n;
        for (int i = 0; i < keep; ++i)
            fresh[i] = std::move(mpArray[i]);
        delete[] mpArray;
        mpArray = fresh;
        mPhysicalLen = n;
        mLogicalLen = keep;
        return *this;
    }

    // Reordering.
    AcArray& reverse() {
        for (int i = 0, j = mLogicalLen - 1; i < j; ++i, --j)
            std::swap(mpArray[i], mpArray[j]);
        return *this;
    }
    AcArray& swap(int i1, int i2) {
        std::swap(mpArray[check(i1)], mpArray[check(i2)]);
        return *this;
    }

    // The storage (null while nothing was ever allocated).
    T* asArrayPtr() { return mpArray; }
    const T* asArrayPtr() const { return mpArray; }

    // Range-for support.
    T* begin() { return mpArray; }
    T* end() { return mpArray + mLogicalLen; }
    const T* begin() const { return mpArray; }
    const T* end() const { return mpArray + mLogicalLen; }

private:
    int check(int i) const {
        if (i < 0 || i >= mLogicalLen) acArrayThrowOutOfRange("AcArray: index out of range");
        return i;
    }
    void grow(int needed) {
        int n = mPhysicalLen + (mGrowLen > mPhysicalLen / 2 ? mGrowLen : mPhysicalLen / 2);
        if (n < needed) n = needed;
        T* fresh = new T[n]();
        for (int i = 0; i < mLogicalLen; ++i)
            fresh[i] = std::move(mpArray[i]);
        delete[] mpArray;
        mpArray = fresh;
        mPhysicalLen = n;
    }

    T* mpArray = nullptr;
    int mPhysicalLen = 0;
    int mLogicalLen = 0;
    int mGrowLen = 8;
};

#pragma GCC visibility pop
