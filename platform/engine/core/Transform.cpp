/*
 * Stores each node's pose relative to its parent and derives the world pose on demand. Setters
 * write local values and mark the subtree dirty; the next world read climbs to the nearest clean
 * ancestor and caches the results on the way back. World-space setters convert into the parent's
 * space and then use the local ones. Reparenting and reordering edit the sibling list, which
 * belongs to the parent or, for roots, to the engine, and then notify the engine.
 */
#include "platform/engine/core/Transform.h"

#include <algorithm>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/log/Log.h"

namespace engine {

void Transform::MarkWorldDirty() {
    ++poseVersion_;
    ++worldVersion_;
    // A dirty node has no clean descendants, because computing a child's matrix first computes its
    // ancestors', so the walk can stop here. The versions above still rise on a repeated change.
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    for (Transform* child : children_) {
        child->MarkWorldDirty();
    }
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    // Clearing the flag gets past the early return in MarkWorldDirty, so the children are visited
    // even if this node was already dirty.
    worldDirty_ = false;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Normalising stops rounding error from building up when Rotate multiplies turn after turn.
    localRotation_ = rotation.normalized();
    worldDirty_ = false;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    worldDirty_ = false;
    MarkWorldDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_ != nullptr) {
            localToWorld_ = parent_->localToWorldMatrix() * local;
            // Rotation is cached beside the matrix because it cannot be read back reliably from a
            // matrix that also holds uneven scale.
            worldRotation_ = (parent_->rotation() * localRotation_).normalized();
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        worldDirty_ = false;
    }
    return localToWorld_;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

Quaternion Transform::rotation() const {
    // Called for its side effect: it refreshes worldRotation_ if the node is dirty.
    localToWorldMatrix();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    return localToWorldMatrix().lossyScale();
}

void Transform::SetPosition(Vector3 position) {
    // With an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2, 0,
    // 0).
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent * local, so local is the parent's inverse * world.
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * rotation
                                        : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    // Uses rotation alone, so scale does not change the vector's length; TransformVector goes
    // through the full matrix instead.
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the node's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - position();
    // A target at the node's own position gives no direction to face, so the rotation is left
    // alone.
    if (direction.sqrMagnitude() > 0.0F) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return *top;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the node itself, so a transform counts as its own child; SetParent relies on this
    // to refuse parenting a node to itself.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

std::vector<Transform*>& Transform::SiblingList() const {
    return parent_ != nullptr ? parent_->children_ : engine().RootTransforms();
}

void Transform::SetParent(Transform* parent, KeepWorldPose keep) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent " + gameObject().name() + " under its own descendant " +
                   parent->gameObject().name());
        return;
    }
    // Taken before parent_ changes, since a later read could combine the old local values with the
    // new parent.
    const Matrix4x4 world = localToWorldMatrix();
    const Quaternion worldRotation = rotation();

    // SiblingList follows parent_, so the node must leave the old list before the assignment and
    // join the new one after it.
    std::erase(SiblingList(), this);
    parent_ = parent;
    SiblingList().push_back(this);

    // Without KeepWorldPose the local values stay as they are, and the node takes up that same
    // offset under its new parent.
    if (keep == KeepWorldPose::Yes) {
        if (parent_ != nullptr) {
            const Matrix4x4 local = parent_->localToWorldMatrix().inverse() * world;
            localPosition_ = local.GetPosition();
            localRotation_ =
                (Quaternion::Inverse(parent_->rotation()) * worldRotation).normalized();
            const Vector3 parentScale = parent_->lossyScale();
            const Vector3 worldScale = world.lossyScale();
            // World scale 6 under parent scale 2 gives local 3; on an axis where the parent's
            // scale is 0, the world value is used undivided.
            auto divide = [](float a, float b) { return b != 0.0F ? a / b : a; };
            localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                           divide(worldScale.z, parentScale.z)};
        } else {
            localPosition_ = world.GetPosition();
            localRotation_ = worldRotation;
            localScale_ = world.lossyScale();
        }
    }
    worldDirty_ = false;
    MarkWorldDirty();
    engine().OnParentChanged(gameObject());
}

Transform* Transform::Find(std::string_view path) const {
    // "A/B" goes to child A, then to its child B. An empty path gives this node, and among
    // children of the same name the first in sibling order wins.
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const auto it = std::ranges::find_if(current->children_, [name](const Transform* child) {
            return child->gameObject().name() == name;
        });
        if (it == current->children_.end()) {
            return nullptr;
        }
        current = *it;
    }
    return const_cast<Transform*>(current);  // NOLINT: constness of the tree is not the node's
}

std::size_t Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    return static_cast<std::size_t>(std::ranges::find(siblings, this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& siblings = SiblingList();
    std::erase(siblings, this);
    // Clamped after the removal, so the index is the final position: in [A, B, C, D], moving A to
    // 2 gives [B, C, A, D], and any index above 3 puts it last.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    engine().OnSiblingOrderChanged();
}

void Transform::SetAsLastSibling() {
    auto& siblings = SiblingList();
    std::erase(siblings, this);
    siblings.push_back(this);
    engine().OnSiblingOrderChanged();
}

std::string Transform::HierarchyPath() const {
    std::string path = gameObject().name();
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        // Prepends up to and including the root's name, whereas Find called on the root expects a
        // path that starts below it.
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

}  // namespace engine
