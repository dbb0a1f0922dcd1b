#pragma once

// Sets field to value; false when it held that value already, so that an
// edit that changes nothing makes no undo step.
template <typename T> bool assignValue(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
