// The stored forms of lists and sets, as documents keep them: any members written at
// any separator the system uses and split again come back one for one where the form
// promises it, and stored forms read back settle instead of changing on every round
// (apart from the line ends StoredForm cannot keep).
#include "foundation/lists/ArgList.h"
#include "foundation/lists/SetList.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/Separators.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A member the stored form gives back unchanged with certainty: printable ASCII at
// both ends, no control character, nothing outside ASCII, and none of the brackets,
// braces and single quotes whose exceptions StoredForm lists.
bool Plain(const std::string& member)
{
    if (member.empty() || member.front() == ' ' || member.back() == ' ')
        return false;
    return std::all_of(member.begin(), member.end(), [](char c) {
        return c >= 0x20 && c < 0x7f && c != '[' && c != '{' && c != '\'';
    });
}

// A line end in a member with a leading quoted run is dropped, one in each round when
// the runs nest, so such members need not settle.
bool HoldsLineEnd(const std::string& member)
{
    return member.find_first_of("\r\n") != std::string::npos || member.find("\u2028") != std::string::npos;
}

ArgList ListOf(const std::vector<std::string>& members)
{
    ArgList list;
    for (const std::string& member : members)
        list.push_back(member);
    return list;
}

// Stored and split again. A member read back can show one of StoredForm's exceptions
// that the member written did not, so the form is one round from settled only after
// two.
template <class List> List Restored(const List& list, char separator)
{
    return List(list.ToStoredString(separator), separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const char separator = fuzz::kSeparators[input.ConsumeIntegralInRange<size_t>(0, fuzz::kSeparators.size() - 1)];
    std::vector<std::string> members;
    while (input.remaining_bytes() > 0 && members.size() < 64)
        members.push_back(input.ConsumeRandomLengthString(64));

    const ArgList read(ListOf(members).ToStoredString(separator), separator);
    if (std::all_of(members.begin(), members.end(), Plain))
        fuzz::Require(read.GetList() == members, "a list's stored form splits back into its members");
    const bool settles = std::none_of(members.begin(), members.end(), HoldsLineEnd);
    const ArgList settled = Restored(Restored(read, separator), separator);
    fuzz::Require(!settles || Restored(settled, separator).GetList() == settled.GetList(),
        "a list's stored form settles");

    SetList set;
    for (const std::string& member : members)
        if (!member.empty())
            set.do_insert(member);
    const SetList readSet(set.ToStoredString(separator), separator);
    if (std::all_of(members.begin(), members.end(), Plain))
        fuzz::Require(readSet.GetList() == set.GetList(), "a set's stored form splits back into its members");
    const SetList settledSet = Restored(Restored(readSet, separator), separator);
    fuzz::Require(!settles || Restored(settledSet, separator).GetList() == settledSet.GetList(),
        "a set's stored form settles");
    return 0;
}
