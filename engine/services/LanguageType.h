#pragma once

namespace engine {

// The languages a device can report; the game maps the ones it supports to its texts.
enum class LanguageType {
    English,
    German,
    Spanish,
    Chinese,
    Norwegian,
    Dutch,
    French,
    Italian,
    Portuguese,
    Russian,
    Polish,
    Swedish,
    Danish,
    Finnish,
    Czech,
    Hungarian,
    Turkish,
    Japanese,
    Korean,
    Arabic,
};

} // namespace engine
