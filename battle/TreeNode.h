#pragma once
// The generic tree the merge search builds: every node knows its parent, its children in the order added,
// and (for search) itself followed by every descendant in the order they were added anywhere below it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hexfuse {

template <class T>
class TreeNode {
public:
    explicit TreeNode(T data, TreeNode* parent = nullptr) : Data(std::move(data)), Parent(parent) {
        ElementsIndex.push_back(this);
    }
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    T Data;
    TreeNode* Parent;
    std::vector<std::unique_ptr<TreeNode>> Children;
    std::vector<TreeNode*> ElementsIndex;

    bool IsRoot() const { return Parent == nullptr; }
    bool IsLeaf() const { return Children.empty(); }
    int Level() const { return IsRoot() ? 0 : Parent->Level() + 1; }

    TreeNode* AddChild(T child) {
        Children.push_back(std::make_unique<TreeNode>(std::move(child), this));
        TreeNode* node = Children.back().get();
        RegisterChildForSearch(node);
        return node;
    }

    TreeNode* FindTreeNode(const std::function<bool(const TreeNode&)>& predicate) const {
        for (TreeNode* n : ElementsIndex)
            if (predicate(*n))
                return n;
        return nullptr;
    }

private:
    void RegisterChildForSearch(TreeNode* node) {
        for (TreeNode* n = this; n; n = n->Parent)
            n->ElementsIndex.push_back(node);
    }
};

}  // namespace hexfuse
