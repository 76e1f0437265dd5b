#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "designer/model/ProjectBlocks.h"

namespace objects_test {

// Data blocks of the given names and types, in that order.
inline BlockList MakeBlocks(std::initializer_list<std::pair<const char*, int>> blocks)
{
    BlockList list;
    for (const auto& [name, type] : blocks) {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = type;
        list.push_back(std::move(block));
    }
    return list;
}

}  // namespace objects_test
