#pragma once

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/GeneratorParams.h"

namespace dg {

// A generator's parameters described once, next to the struct of numbers they fill: each has its name, the
// field it fills and, for whole numbers, its bounds. Reading takes every described parameter the file names
// (checked as GeneratorParams checks it) and keeps the field's own value where the file is silent, so a
// struct's defaults are the generator's defaults. Describing one name twice is a fault in the code.
template <class T>
class GeneratorFields {
  public:
    GeneratorFields& Float(std::string_view name, float T::*field) {
        return Add(name, field, [field](const GeneratorParams& p, std::string_view n, T& into) {
            into.*field = p.Float(n, into.*field);
        });
    }
    GeneratorFields& Int(std::string_view name, int T::*field, int min, int max) {
        return Add(name, nullptr, [field, min, max](const GeneratorParams& p, std::string_view n, T& into) {
            into.*field = p.Int(n, into.*field, min, max);
        });
    }
    GeneratorFields& Bool(std::string_view name, bool T::*field) {
        return Add(name, nullptr, [field](const GeneratorParams& p, std::string_view n, T& into) {
            into.*field = p.Bool(n, into.*field);
        });
    }
    GeneratorFields& String(std::string_view name, std::string T::*field) {
        return Add(name, nullptr, [field](const GeneratorParams& p, std::string_view n, T& into) {
            into.*field = p.String(n, into.*field);
        });
    }

    void Read(const GeneratorParams& params, T& into) const {
        for (const Field& f : fields_)
            f.read(params, f.name, into);
    }

    // The name of the first number field of `value` that is not finite ("" when all are).
    std::string_view FirstNonFinite(const T& value) const {
        for (const Field& f : fields_)
            if (f.number && !std::isfinite(value.*f.number)) return f.name;
        return {};
    }

    // The described names, in order.
    std::vector<std::string_view> Names() const {
        std::vector<std::string_view> names;
        for (const Field& f : fields_)
            names.push_back(f.name);
        return names;
    }

  private:
    using Reader = std::function<void(const GeneratorParams&, std::string_view, T&)>;
    struct Field {
        std::string_view name;
        float T::*number = nullptr;
        Reader read;
    };

    GeneratorFields& Add(std::string_view name, float T::*number, Reader read) {
        for (const Field& f : fields_)
            if (f.name == name)
                throw std::logic_error("generator parameter \"" + std::string(name) + "\" described twice");
        fields_.push_back({name, number, std::move(read)});
        return *this;
    }

    std::vector<Field> fields_;
};

}  // namespace dg
