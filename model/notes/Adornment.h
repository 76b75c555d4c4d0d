#pragma once

#include "model/notes/Node.h"
#include "model/notes/NodeVector.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class AdornmentSpec;

// A background rectangle of a container's map that groups the notes lying on it: a child
// of the container like the notes it groups, with a name, colour and picture, but never
// linked, aliased or given children. One with an agent query is a smart adornment, which
// keeps the notes it gathers arranged in rows.
class Adornment : public Node {
public:

    // Made 5 by 5 map units, then given the description, in one change batch; none
    // without a parent.
    static Adornment* Create(
        const AdornmentSpec& spec, Node* parent, Node* after, double x, double y, bool initialize);

    Adornment(std::string_view name, Node* parent, Node* after, double x, double y);
    // A copy under a new identity that shares the picture; an unnamed source gives an
    // unnamed copy.
    explicit Adornment(const Adornment& source);
    ~Adornment() override;

    Node* Clone(bool cloneLinks) const override;
    std::string XMLKind() const override { return "adornment"; }
    void WillResize() override {}
    void DidResize() override {}
    bool IsSticky() const override;
    void PrepareContext(MatchList& matches) override;
    bool IsAdornment() const override { return true; }
    bool CanLink() const override { return false; }
    std::string ImageKey() const override { return imageKey_; }
    void ImageKey(std::string_view key) override { imageKey_ = std::string(key); }
    void WillHideSelf() override {}
    void WillShowSelf() override {}
    bool CanBeAliased() const override { return false; }
    bool CanReceiveChildren() const override { return false; }
    // Arranges the notes on a smart adornment; the flag is not used.
    void Cleanup(bool flag) override;

    // Picture bytes as read from a file; copies of an adornment share them.
    PictureData GetPictureData() const override { return picture_; }
    void SetPicture(PictureData data) override { picture_ = std::move(data); }
    // The other children of the parent, eldest first, that are not adornments and lie on
    // this adornment.
    virtual NodeVector NodesOnAdornment() const;

private:
    PictureData picture_;
    std::string imageKey_;
};
