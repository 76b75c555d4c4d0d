/*
 * Keeps an ordered list of note pointers and answers queries, sorts and filters over it. The list
 * in nodes_ is the truth; index_ is an optional table of counts that mirrors it and serves
 * HasNode, and through it Append and RemoveNodes. Adding or removing single notes adjusts the
 * counts, replacing the whole list drops the table, and sorting leaves it alone because order does
 * not affect counts. Const readers may build the index concurrently, but a change needs the vector
 * to itself. Filters return new vectors and leave this one as it was.
 */
#include "model/notes/NodeVector.h"

#include "foundation/time/STime.h"
#include "model/notes/Node.h"
#include "model/notes/NodeSet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <random>
#include <stdexcept>
#include <utility>

namespace {

// Vectors this short are always scanned; a longer one makes its index on the scan that
// reaches the limit, so a vector asked once or twice never pays for one.
constexpr size_t kIndexedSize = 32;
constexpr uint32_t kScansBeforeIndex = 4;

// Seeded once per thread: picks on several threads neither race nor share a sequence.
std::mt19937& RandomEngine()
{
    thread_local std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Case-insensitive on plain letters, byte order otherwise.
int CompareIgnoringCase(std::string_view a, std::string_view b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: a negative char, as in UTF-8 text where char is signed, is outside
        // what tolower accepts.
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When one text is the start of the other, the shorter comes first: "Note" before "Notes".
    return a.size() < b.size() ? -1 : 1;
}

// Turns position and size into edges: Xpos 2, Ypos 3, Width 4 and Height 5 give the corners (2, 3)
// and (6, 8).
SRect MapRectOf(const Node* node)
{
    double x = node->GetDouble("Xpos");
    double y = node->GetDouble("Ypos");
    return SRect(x, y, x + node->GetDouble("Width"), y + node->GetDouble("Height"));
}

// Notes without a date first, then from the latest date to the earliest.
bool ComesFirstByDate(const STime& a, const STime& b)
{
    // Equal dates must answer false both ways, or the order would not be a valid one for the sort.
    // Nothing comes before an undated note either.
    if (a == b || b.IsNever())
        return false;
    return a.IsNever() || a > b;
}

} // namespace

// A null node makes an empty vector, whereas Add stores whatever pointer it is given.
NodeVector::NodeVector(Node* node)
{
    if (node)
        Add(node);
}

NodeVector::NodeVector(const NodeSet& set) : NodeVector(set.AsNodeVector()) {}

// Nothing else reaches a vector being destroyed, so its index is freed without the
// exchange a live vector needs: facades made for every drawn name hold vectors.
NodeVector::~NodeVector() { delete index_.load(std::memory_order_relaxed); }

NodeVector::NodeVector(const NodeVector& other) : nodes_(other.nodes_) {}

// The index travels with the notes it counts. Left behind, it would make other claim notes it no
// longer holds; shared, it would be deleted twice.
NodeVector::NodeVector(NodeVector&& other) noexcept
    : nodes_(std::move(other.nodes_)), index_(other.index_.exchange(nullptr))
{
    other.nodes_.clear();
    other.scans_ = 0;
}

NodeVector& NodeVector::operator=(const NodeVector& other)
{
    if (this != &other) {
        nodes_ = other.nodes_;
        DropIndex();
    }
    return *this;
}

NodeVector& NodeVector::operator=(NodeVector&& other) noexcept
{
    if (this != &other) {
        nodes_ = std::move(other.nodes_);
        other.nodes_.clear();
        // Frees this vector's own index before the next line overwrites the pointer; the other way
        // round, the adopted index would be deleted and the old one leaked.
        DropIndex();
        index_ = other.index_.exchange(nullptr);
        other.scans_ = 0;
    }
    return *this;
}

// With 33 notes, the first three calls raise scans_ to 1, 2 and 3 and answer null; the fourth
// reaches 4 and builds the index. With 32 notes the size test ends the condition first, so scans
// are not even counted.
const NodeVector::Index* NodeVector::Indexed() const
{
    if (const Index* index = index_.load(std::memory_order_acquire))
        return index;
    // Only the scan that reaches the limit makes the index; readers meanwhile keep scanning.
    if (nodes_.size() <= kIndexedSize || scans_.fetch_add(1, std::memory_order_relaxed) + 1 != kScansBeforeIndex)
        return nullptr;
    auto* index = new Index;
    // Sized by capacity, not by count, so that notes added within the room already reserved fit in
    // the table too.
    index->Reserve(nodes_.capacity());
    // Each occurrence adds one, so a note held twice ends with 2 and is still found after pop_back
    // takes one away.
    for (const Node* node : nodes_)
        ++*index->Insert(node).first;
    // The release store pairs with the acquire load above: a reader that sees the pointer also
    // sees the filled table.
    index_.store(index, std::memory_order_release);
    return index;
}

// Called after a note joins nodes_; does nothing until an index exists. A relaxed load is enough
// because no other thread may use the vector during a change.
void NodeVector::Counted(const Node* node)
{
    if (Index* index = index_.load(std::memory_order_relaxed))
        ++*index->Insert(node).first;
}

void NodeVector::Uncounted(const Node* node, bool everyOccurrence)
{
    Index* index = index_.load(std::memory_order_relaxed);
    if (!index)
        return;
    uint32_t* held = index->Find(node);
    // The entry must go at zero because HasNode looks for an entry, not for its count. From a
    // count of 2, one pop_back leaves 1 and the note stays; the next erases it. With
    // everyOccurrence the count is skipped.
    if (held && (everyOccurrence || --*held == 0))
        index->Erase(node);
}

void NodeVector::DropIndex()
{
    delete index_.exchange(nullptr);
    // Without this reset the counter would already be past the limit, and since only an exact
    // match builds an index, the new contents would not get one.
    scans_ = 0;
}

// The visitor must not add or remove notes in this vector, as that would invalidate the running
// iteration. The same holds for the other queries that take a callable.
void NodeVector::Apply(const Visitor& visit) const
{
    for (Node* node : nodes_)
        visit(node);
}

void NodeVector::Stream(std::ostream& out, const std::function<void(std::ostream&, Node*)>& write) const
{
    for (Node* node : nodes_)
        write(out, node);
}

// True for an empty vector, and therefore so are Selected and AgentsAndContainers.
bool NodeVector::Every(const Predicate& holds) const
{
    return std::all_of(nodes_.begin(), nodes_.end(), holds);
}

bool NodeVector::Any(const Predicate& holds) const
{
    return std::any_of(nodes_.begin(), nodes_.end(), holds);
}

Node* NodeVector::First(const Predicate& holds) const
{
    auto found = std::find_if(nodes_.begin(), nodes_.end(), holds);
    return found == nodes_.end() ? nullptr : *found;
}

// An empty vector gives -9999.
int64_t NodeVector::Largest(const Measure& measure) const
{
    int64_t largest = -9999;
    for (Node* node : nodes_)
        largest = std::max(largest, measure(node));
    return largest;
}

// An empty vector gives 9999, and so do measures of 12000 and 15000.
int64_t NodeVector::Smallest(const Measure& measure) const
{
    int64_t smallest = 9999;
    for (Node* node : nodes_)
        smallest = std::min(smallest, measure(node));
    return smallest;
}

// Keeps the order and any repeated notes; the result starts without an index.
NodeVector NodeVector::Collect(const Predicate& holds) const
{
    NodeVector kept;
    for (Node* node : nodes_)
        if (holds(node))
            kept.Add(node);
    return kept;
}

void NodeVector::SortByOutlineOrder()
{
    std::sort(nodes_.begin(), nodes_.end(),
        [](const Node* a, const Node* b) { return a->GetOutlineOrder() < b->GetOutlineOrder(); });
}

// Names are read once into pairs, since Name builds a new string on each call and a sort compares
// each note several times.
void NodeVector::SortByName()
{
    std::vector<std::pair<std::string, Node*>> named;
    named.reserve(nodes_.size());
    for (Node* node : nodes_)
        named.emplace_back(node->Name(), node);
    std::sort(named.begin(), named.end(),
        [](const auto& a, const auto& b) { return CompareIgnoringCase(a.first, b.first) < 0; });
    for (size_t i = 0; i < named.size(); ++i)
        nodes_[i] = named[i].second;
}

void NodeVector::SortByAttribute(std::string_view name)
{
    std::vector<std::pair<int64_t, Node*>> keyed;
    keyed.reserve(nodes_.size());
    // The cast drops the fraction, so 2.1 and 2.9 tie at 2 and may end in either order.
    for (Node* node : nodes_)
        keyed.emplace_back(static_cast<int64_t>(node->GetDouble(name)), node);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        nodes_[i] = keyed[i].second;
}

int64_t NodeVector::IndexOf(const Node* node) const
{
    auto found = std::find(nodes_.begin(), nodes_.end(), node);
    return found == nodes_.end() ? -1 : static_cast<int64_t>(found - nodes_.begin());
}

bool NodeVector::HasNode(const Node* node) const
{
    if (const Index* index = Indexed())
        return index->Find(node) != nullptr;
    return IndexOf(node) >= 0;
}

Node* NodeVector::First() const { return nodes_.empty() ? nullptr : nodes_.front(); }

Node* NodeVector::Last() const { return nodes_.empty() ? nullptr : nodes_.back(); }

NodeVector NodeVector::FirstNodes(int64_t n) const
{
    NodeVector first;
    // Testing n first keeps a negative number from turning into a huge size. Of three notes, n = 5
    // gives all three and n = -1 none.
    size_t count = n <= 0 ? 0 : std::min(static_cast<size_t>(n), nodes_.size());
    // Filling nodes_ directly is fine in a new vector, which has no index to keep in step.
    first.nodes_.assign(nodes_.begin(), nodes_.begin() + static_cast<std::ptrdiff_t>(count));
    return first;
}

void NodeVector::Add(Node* node)
{
    nodes_.push_back(node);
    Counted(node);
}

void NodeVector::Reserve(size_t count)
{
    nodes_.reserve(count);
    if (Index* index = index_.load(std::memory_order_relaxed))
        index->Reserve(count);
}

void NodeVector::push_back(Node* node) { Add(node); }

Node* NodeVector::at(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= nodes_.size())
        throw std::out_of_range("NodeVector::at");
    return nodes_[static_cast<size_t>(index)];
}

int64_t NodeVector::GetCount() const { return static_cast<int64_t>(nodes_.size()); }

bool NodeVector::empty() const { return nodes_.empty(); }

void NodeVector::clear()
{
    nodes_.clear();
    DropIndex();
}

size_t NodeVector::size() const { return nodes_.size(); }

// The vector must not be empty; Last is the variant that answers null instead.
Node* NodeVector::back() const { return nodes_.back(); }

void NodeVector::pop_back()
{
    // Has to come before the pop, while the last note can still be read. The vector must not be
    // empty.
    Uncounted(nodes_.back(), false);
    nodes_.pop_back();
}

// Takes out every occurrence, hence the true passed on to drop the whole count. A note not held
// changes nothing.
void NodeVector::Remove(Node* node)
{
    std::erase(nodes_, node);
    Uncounted(node, true);
}

// Returns a filtered copy, unlike Remove above, which changes this vector.
NodeVector NodeVector::RemoveAliases() const
{
    return Collect([](Node* node) { return !node->IsAlias(); });
}

NodeVector NodeVector::RemoveAdornments() const
{
    return Collect([](Node* node) { return !node->IsAdornment(); });
}

NodeVector NodeVector::RemoveSeparators() const
{
    return Collect([](Node* node) { return !(node && node->GetBoolean("Separator")); });
}

NodeVector NodeVector::RemoveLocked() const
{
    return Collect([](Node* node) { return !node->IsLocked(); });
}

NodeVector NodeVector::Unlocked() const { return RemoveLocked(); }

NodeVector NodeVector::Adornments() const
{
    return Collect([](Node* node) { return node->IsAdornment(); });
}

// The membership questions go to other, so it is other that may build an index along the way.
NodeVector NodeVector::RemoveNodes(const NodeVector& other) const
{
    return Collect([&other](Node* node) { return !other.HasNode(node); });
}

bool NodeVector::OnlyAdornments() const
{
    // The emptiness test is needed because Every alone would be true with no notes.
    return !empty() && Every([](Node* node) { return node->IsAdornment(); });
}

Node* NodeVector::Random() const
{
    // Also keeps size() - 1 below from wrapping around. A note held twice is twice as likely to be
    // picked.
    if (nodes_.empty())
        return nullptr;
    std::uniform_int_distribution<size_t> pick(0, nodes_.size() - 1);
    return nodes_[pick(RandomEngine())];
}

Node* NodeVector::TopLeftNode() const
{
    Node* best = nullptr;
    SPoint corner;
    for (Node* node : nodes_) {
        SPoint p = MapRectOf(node).TopLeft();
        // The smaller y wins and x only breaks a tie, so (5, 1) beats (0, 2). On a full tie the
        // earlier note stays.
        if (!best || p.y < corner.y || (p.y == corner.y && p.x < corner.x)) {
            best = node;
            corner = p;
        }
    }
    return best;
}

Node* NodeVector::operator[](int32_t index) const { return at(index); }

NodeVector NodeVector::reverse() const
{
    NodeVector reversed;
    reversed.nodes_.assign(nodes_.rbegin(), nodes_.rend());
    return reversed;
}

// Puts the note at the front, which shifts all the others along.
void NodeVector::Insert(Node* node)
{
    nodes_.insert(nodes_.begin(), node);
    Counted(node);
}

// Changes this vector and returns a copy of it. HasNode sees notes added moments before, so A, B
// with B, C, C appended gives A, B, C.
NodeVector NodeVector::Append(const NodeVector& other)
{
    for (Node* node : other.nodes_)
        if (!HasNode(node))
            Add(node);
    return *this;
}

bool NodeVector::AgentsAndContainers() const
{
    return Every([](Node* node) { return node->IsAgent() || node->IsContainer(); });
}

NodeVector NodeVector::FirstByDate(int64_t n, std::string_view dateAttribute) const
{
    // Here zero or a negative n means all notes, unlike in FirstNodes, and a larger n is cut to
    // the size, which keeps the sort's middle iterator in range.
    size_t count
        = (n <= 0 || static_cast<size_t>(n) > nodes_.size()) ? nodes_.size() : static_cast<size_t>(n);
    std::vector<std::pair<STime, Node*>> dated;
    dated.reserve(nodes_.size());
    for (Node* node : nodes_)
        dated.emplace_back(node->GetDate(dateAttribute), node);
    // Only the first count places are put in order. For an undated note and two from days 1 and 5,
    // n = 2 gives the undated one, then day 5.
    std::partial_sort(dated.begin(), dated.begin() + static_cast<std::ptrdiff_t>(count), dated.end(),
        [](const auto& a, const auto& b) { return ComesFirstByDate(a.first, b.first); });
    NodeVector first;
    for (size_t i = 0; i < count; ++i)
        first.Add(dated[i].second);
    return first;
}

NodeVector NodeVector::Newest(int64_t n) const { return FirstByDate(n, "Created"); }

NodeVector NodeVector::MostRecentlyModified(int64_t n) const { return FirstByDate(n, "Modified"); }

bool NodeVector::AnyElementIsDescendedFrom(const Node* node) const
{
    return Any([node](Node* element) { return element->IsDescendedFrom(node); });
}

SRect NodeVector::GetMapRect() const
{
    SRect bounds;
    for (Node* node : nodes_) {
        SRect r = MapRectOf(node);
        // While bounds is still empty the rectangle replaces it, so the starting value does not
        // stretch the union.
        bounds = bounds.IsEmpty() ? r : bounds.Union(r);
    }
    return bounds;
}

bool NodeVector::Selected() const
{
    return Every([](Node* node) { return node->IsSelected(); });
}

std::string NodeVector::PathString() const
{
    std::string paths;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Separators go only between paths, so a single note gives its bare path.
        if (i > 0)
            paths += ';';
        paths += nodes_[i]->GetString("Path");
    }
    return paths;
}

std::string NodeVector::ToString() const
{
    std::string text;
    for (Node* node : nodes_) {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, node->GetID().GetID()).ptr;
        // to_chars writes no terminating zero, so the text is appended up to end. IDs 12 and 7
        // give "12 7 ", with a space after the last too.
        text.append(digits, end);
        text += ' ';
    }
    return text;
}

// Compares pointers in order: A, B differs from B, A. Whether either side has an index does not
// matter.
bool NodeVector::operator==(const NodeVector& other) const { return nodes_ == other.nodes_; }

bool NodeVector::operator!=(const NodeVector& other) const { return !(*this == other); }
