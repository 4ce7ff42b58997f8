/*
 * Loads records into item lists and a single data block and checks order, lookup, validation and
 * the errors for bad data. A List creates the libraries, which are then reached through a static
 * Instance() of their class, and LoadData has them fetch their members by name through FindMember.
 * A class allows one instance at a time, so a List must be gone before the next is made.
 */
#include "services/library/BaseItemListLibrary.h"
#include "services/library/BaseLibraryList.h"
#include "services/library/BaseSingleDataLibrary.h"

namespace tallowby::library {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

// Ids in the order in which TestItemIsValid saw them, from both list libraries. It outlives a
// test, so it has to be cleared before use.
std::vector<int> tested;

struct Record : BaseLibrariesData {
    LibItems<BaseLibItem> items;
    std::shared_ptr<BaseLibData> block = std::make_shared<BaseLibData>();
    // Holds pointers to the members above, so "plain" and "sorted" lead to the same list. A copied
    // Record would still point into the original.
    std::map<std::string_view, std::any> members{{"plain", &items}, {"sorted", &items}, {"block", &block}};

    explicit Record(std::initializer_list<int> ids) {
        for (const int id : ids)
            items.emplace_back(std::make_shared<BaseLibItem>())->id = id;
    }
    // operator[] adds an empty std::any for an unknown name, which a library reports as a field
    // not found.
    std::any FindMember(std::string_view name) override { return members[name]; }
};

// Each value of SORTED makes a class of its own, and so a separate instance.
template <bool SORTED>
class ListLibrary : public BaseItemListLibrary<ListLibrary<SORTED>, BaseLibItem> {
public:
    ListLibrary() : ListLibrary::BaseItemListLibrary(SORTED ? "sorted" : "plain", SORTED) {}

private:
    bool SupportsValidation() const override { return true; }
    bool TestItemIsValid(const BaseLibItem& item, const BaseLibrariesData&) const override {
        tested.push_back(item.id);
        return item.id > 0;
    }
};

struct BlockLibrary : BaseSingleDataLibrary<BlockLibrary, BaseLibData> {
    BlockLibrary() : BaseSingleDataLibrary("block") {}
};

struct List : BaseLibraryList {
    List() { CreateLibraries<BlockLibrary, ListLibrary<false>, ListLibrary<true>>(); }
};

TEST(Library, LoadsInFileOrIdOrderAndFindsDuplicatesAtTheFirstLookup) {
    List list;
    Record record{3, 1, 2};
    list.LoadData(record);
    EXPECT_EQ(ListLibrary<false>::Instance().EnumerateItems().front()->id, 3);
    EXPECT_EQ(ListLibrary<true>::Instance().EnumerateItems().front()->id, 1);
    EXPECT_FALSE(ListLibrary<false>::Instance().GetItem(4));

    Record twins{4, 4};
    // Loading succeeds in spite of the doubled id, which comes to light only in the GetItem below.
    list.LoadData(twins);
    EXPECT_THAT([] { ListLibrary<false>::Instance().GetItem(4); },
                ThrowsMessage<std::exception>(StrEq("Duplicate item id detected in library 'plain'")));
    // The error comes once. Later lookups work, and the last of the items with the same id is
    // found.
    EXPECT_EQ(ListLibrary<false>::Instance().GetItem(4), twins.items[1]);

    EXPECT_THAT([] { BlockLibrary second; }, ThrowsMessage<std::exception>(StrEq("already instantiated!")));
    EXPECT_TRUE(BlockLibrary::IsLoaded());
    list.ClearData();
    EXPECT_FALSE(BlockLibrary::IsLoaded());
}

TEST(Library, ValidationTestsEveryItemButStopsAtTheFirstFailingLibrary) {
    Record record{-1, -2, 3};
    tested.clear();
    // Both lists hold the same items, so going on past the failing library would record -1, -2, 3
    // twice, and stopping at the first bad item would record -1 alone.
    EXPECT_FALSE(List().IsDataValid(record));
    EXPECT_THAT(tested, ElementsAre(-1, -2, 3));
}

TEST(Library, RefusesAMissingOrMisshapenMember) {
    const std::tuple<const char*, std::any, const char*> faults[]{
        {"plain", std::any(), "field 'plain' is not found in data!"},
        {"plain", 5, "data is not List of LibItem!"},
        {"block", 5, "invalid data type!"},
    };
    for (const auto& [name, member, message] : faults) {
        Record record{1};
        record.members[name] = member;
        // The temporary List is destroyed as the exception unwinds, which frees its instances for
        // the next pass.
        EXPECT_THAT([&] { List().LoadData(record); }, ThrowsMessage<std::exception>(StrEq(message)));
    }
}

} // namespace

} // namespace tallowby::library
