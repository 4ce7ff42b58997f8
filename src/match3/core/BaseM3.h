#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tallowby::match3 {

class BaseMechApi;
class BaseReplay;
class BaseReplayDecoder;
class BaseReplayEncoder;
class IInputActionFactory;
class MechDescriptor;

/// The one description of the engine: its identity, colours and mechs, and the factories of everything that the core
/// makes but the rules define. Rounds, importers and replays need it to exist.
class BaseM3 {
public:
    static constexpr int CORE_VERSION = 3;

    struct ColorDescriptor {
        int id;
        std::string name;
    };

    BaseM3(const BaseM3&) = delete;
    BaseM3& operator=(const BaseM3&) = delete;
    virtual ~BaseM3();

    /// Null until the engine object is made.
    static const BaseM3* Instance() { return _instance; }

    virtual std::string ProjectName() const = 0;
    /// Three letters.
    virtual std::string ProjectNameCode() const = 0;
    virtual int Version() const = 0;
    virtual int MinorVersion() const = 0;
    virtual bool RoundStatesSupported() const = 0;

    const std::vector<int>& ColorIds() const { return _colorIds; }
    int ColorCount() const { return static_cast<int>(_colors.size()); }
    const ColorDescriptor* FindColorById(int colorId) const;

    /// The board, then the rules' mechs: the order in which a round makes, loads and consults them.
    const std::vector<std::unique_ptr<MechDescriptor>>& Mechs() const { return _mechs; }
    std::vector<int> MechIds() const;
    const MechDescriptor* FindMechById(int mechId) const;

    virtual std::unique_ptr<BaseMechApi> CreateMechApi() const = 0;
    virtual std::unique_ptr<BaseReplay> CreateReplay() const = 0;
    virtual const IInputActionFactory& GetInputActionFactory() const = 0;
    virtual const BaseReplayEncoder& GetReplayEncoder() const = 0;
    virtual const BaseReplayDecoder& GetReplayDecoder() const = 0;
    virtual std::string GetLoadingResultMessageByCode(int code) const;

protected:
    BaseM3(std::vector<ColorDescriptor> colors, std::vector<std::unique_ptr<MechDescriptor>> rulesMechs);

private:
    static inline const BaseM3* _instance = nullptr;

    std::vector<ColorDescriptor> _colors;
    std::vector<int> _colorIds;
    std::vector<std::unique_ptr<MechDescriptor>> _mechs;
};

} // namespace tallowby::match3
