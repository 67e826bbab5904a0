#include "dotcount.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace document {

namespace {

enum class Kind { End, Id, Open, Close, OpenList, CloseList, Semicolon, Comma, Equals, Colon, EdgeOp, Other };

struct Token {
    Kind kind = Kind::End;
    std::string text;  // an ID's name, without its quotes
    bool quoted = false;
};

bool idStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool idByte(unsigned char c)
{
    return idStart(c) || (c >= '0' && c <= '9');
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// DOT's tokens as libcgraph's lexer cuts them, with comments and separators skipped.
class Lexer {
public:
    explicit Lexer(const QByteArray& dot) : text_(dot.constData()), size_(dot.size()) {}

    const Token& peek()
    {
        if (!peeked_) {
            next_ = read();
            peeked_ = true;
        }
        return next_;
    }

    Token take()
    {
        peek();
        peeked_ = false;
        return std::move(next_);
    }

private:
    void skipSpaceAndComments()
    {
        while (i_ < size_) {
            const char c = text_[i_];
            const bool lineStart = i_ == 0 || text_[i_ - 1] == '\n';
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++i_;
            } else if (c == '/' && i_ + 1 < size_ && text_[i_ + 1] == '*') {
                const char* end = std::search(text_ + i_ + 2, text_ + size_, "*/", "*/" + 2);
                i_ = std::min<qsizetype>(end - text_ + 2, size_);
            } else if ((c == '/' && i_ + 1 < size_ && text_[i_ + 1] == '/') || (c == '#' && lineStart)) {
                while (i_ < size_ && text_[i_] != '\n')
                    ++i_;
            } else {
                return;
            }
        }
    }

    // One quoted string, its line continuations left out.
    void quoted(std::string& into)
    {
        for (++i_; i_ < size_ && text_[i_] != '"'; ++i_) {
            if (text_[i_] == '\\' && i_ + 1 < size_) {
                if (text_[i_ + 1] == '\n') {
                    ++i_;
                    continue;
                }
                into += text_[i_++];
            }
            into += text_[i_];
        }
        ++i_;
    }

    Token read()
    {
        skipSpaceAndComments();
        Token token;
        if (i_ >= size_)
            return token;
        const char c = text_[i_];
        const auto single = [this, &token](Kind kind) {
            ++i_;
            token.kind = kind;
            return token;
        };
        switch (c) {
        case '{': return single(Kind::Open);
        case '}': return single(Kind::Close);
        case '[': return single(Kind::OpenList);
        case ']': return single(Kind::CloseList);
        case ';': return single(Kind::Semicolon);
        case ',': return single(Kind::Comma);
        case '=': return single(Kind::Equals);
        case ':': return single(Kind::Colon);
        default: break;
        }
        token.kind = Kind::Id;
        if (c == '"') {
            // Strings joined by + are one.
            token.quoted = true;
            quoted(token.text);
            for (;;) {
                const qsizetype after = i_;
                skipSpaceAndComments();
                if (i_ < size_ && text_[i_] == '+') {
                    ++i_;
                    skipSpaceAndComments();
                    if (i_ < size_ && text_[i_] == '"') {
                        quoted(token.text);
                        continue;
                    }
                }
                i_ = after;
                return token;
            }
        }
        if (c == '<') {
            token.quoted = true;
            int depth = 0;
            const qsizetype start = i_;
            for (; i_ < size_; ++i_) {
                depth += text_[i_] == '<';
                depth -= text_[i_] == '>';
                if (depth == 0)
                    break;
            }
            token.text.assign(text_ + start + 1, static_cast<size_t>(std::max<qsizetype>(i_ - start - 1, 0)));
            ++i_;
            return token;
        }
        if (c == '-' && i_ + 1 < size_ && (text_[i_ + 1] == '-' || text_[i_ + 1] == '>')) {
            i_ += 2;
            token.kind = Kind::EdgeOp;
            return token;
        }
        const qsizetype start = i_;
        if (c == '-' || c == '.' || digit(c)) {
            // A numeral: -?(.[0-9]+ | [0-9]+(.[0-9]*)?)
            if (text_[i_] == '-')
                ++i_;
            while (i_ < size_ && digit(text_[i_]))
                ++i_;
            if (i_ < size_ && text_[i_] == '.')
                for (++i_; i_ < size_ && digit(text_[i_]);)
                    ++i_;
        } else if (idStart(static_cast<unsigned char>(c))) {
            while (i_ < size_ && idByte(static_cast<unsigned char>(text_[i_])))
                ++i_;
        } else {
            return single(Kind::Other);
        }
        if (i_ == start)
            return single(Kind::Other);
        token.text.assign(text_ + start, static_cast<size_t>(i_ - start));
        return token;
    }

    const char* text_;
    qsizetype size_;
    qsizetype i_ = 0;
    Token next_;
    bool peeked_ = false;
};

bool keyword(const Token& token, std::string_view word)
{
    if (token.kind != Kind::Id || token.quoted || token.text.size() != word.size())
        return false;
    return std::equal(word.begin(), word.end(), token.text.begin(),
                      [](char w, char t) { return w == (t >= 'A' && t <= 'Z' ? t - 'A' + 'a' : t); });
}

uint64_t saturatingAdd(uint64_t a, uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

uint64_t saturatingProduct(uint64_t a, uint64_t b)
{
    return a != 0 && b > UINT64_MAX / a ? UINT64_MAX : a * b;
}

// Counts members of the subgraphs open at the moment. A node in a subgraph is in every
// subgraph around it, so the open subgraphs holding a node are always the outermost ones: a
// mention adds it only to the inner ones it has not joined yet.
class Counter {
public:
    explicit Counter(const QByteArray& dot) : lexer_(dot) {}

    DotCount count()
    {
        // The header up to the first graph's brace: [strict] graph|digraph [ID] {
        for (Token t = lexer_.take(); t.kind != Kind::Open; t = lexer_.take())
            if (t.kind == Kind::End)
                return {};
        push(std::string());
        statements();
        return {open_.empty() ? nodes_ : open_.front().members, links_, memberships_};
    }

private:
    struct Scope {
        uint64_t instance = 0;
        uint64_t members = 0;
        std::string name;
        // The edge statement going on in this subgraph: the last operand's size, and whether
        // an edge operator follows it.
        uint64_t left = 0;
        bool edge = false;
    };

    // Statements until the brace that closes the root graph, or the end of the text.
    void statements()
    {
        while (!open_.empty() && open_.size() <= MaximumDotDepth && memberships_ <= MaximumSubgraphMemberships) {
            Token t = lexer_.take();
            switch (t.kind) {
            case Kind::End:
                return;
            case Kind::Close:
                close();
                break;
            case Kind::Open:
                push(std::string());
                break;
            case Kind::Semicolon:
            case Kind::Comma:
                open_.back().edge = false;
                open_.back().left = 0;
                break;
            case Kind::EdgeOp:
                open_.back().edge = open_.back().left > 0;
                break;
            case Kind::OpenList:
                skipList();
                break;
            case Kind::Id:
                identifier(std::move(t));
                break;
            default:
                break;
            }
        }
    }

    void identifier(Token t)
    {
        if (keyword(t, "subgraph")) {
            std::string name;
            if (lexer_.peek().kind == Kind::Id)
                name = lexer_.take().text;
            // Without its body it is no subgraph to libcgraph, which refuses the file.
            if (lexer_.peek().kind == Kind::Open) {
                lexer_.take();
                push(std::move(name));
            }
            return;
        }
        if ((keyword(t, "graph") || keyword(t, "node") || keyword(t, "edge")) && lexer_.peek().kind == Kind::OpenList)
            return;
        if (lexer_.peek().kind == Kind::Equals) {
            // An attribute of the graph: ID = ID.
            lexer_.take();
            if (lexer_.peek().kind == Kind::Id)
                lexer_.take();
            return;
        }
        // A node, perhaps with a port and a compass point.
        while (lexer_.peek().kind == Kind::Colon) {
            lexer_.take();
            if (lexer_.peek().kind == Kind::Id)
                lexer_.take();
        }
        mention(std::move(t.text));
        operand(1);
    }

    void skipList()
    {
        for (Kind k = lexer_.take().kind; k != Kind::CloseList && k != Kind::End; k = lexer_.take().kind) {
        }
    }

    void operand(uint64_t size)
    {
        Scope& scope = open_.back();
        if (scope.edge)
            links_ = saturatingAdd(links_, saturatingProduct(scope.left, size));
        scope.left = size;
        scope.edge = false;
    }

    void push(std::string name)
    {
        Scope scope;
        scope.instance = parent_.size();
        parent_.push_back(open_.empty() ? None : open_.back().instance);
        depth_.push_back(open_.size());
        scope.name = std::move(name);
        open_.push_back(std::move(scope));
    }

    void close()
    {
        Scope closed = std::move(open_.back());
        open_.pop_back();
        if (open_.empty()) {
            nodes_ = closed.members;
            return;
        }
        uint64_t size = closed.members;
        if (!closed.name.empty()) {
            uint64_t& known = named_[closed.name];
            known = saturatingAdd(known, size);
            size = known;
        }
        operand(size);
    }

    void mention(std::string name)
    {
        const auto [entry, added] = ids_.try_emplace(std::move(name), deepest_.size());
        if (added)
            deepest_.push_back(None);
        uint64_t& joined = deepest_[entry->second];
        // The innermost subgraph the node joined, or the innermost of those around it that
        // is still open: the node is in that one and all around it. Each subgraph passed on
        // the way out is one the node was recorded in, and is never passed by it again.
        uint64_t within = joined;
        while (within != None && !stillOpen(within))
            within = parent_[within];
        const size_t from = within == None ? 0 : depth_[within] + 1;
        for (size_t depth = from; depth < open_.size(); ++depth)
            ++open_[depth].members;
        memberships_ += open_.size() - from;
        joined = open_.back().instance;
    }

    bool stillOpen(uint64_t instance) const
    {
        const size_t depth = depth_[instance];
        return depth < open_.size() && open_[depth].instance == instance;
    }

    static constexpr uint64_t None = UINT64_MAX;

    Lexer lexer_;
    std::vector<Scope> open_;
    uint64_t nodes_ = 0;
    uint64_t memberships_ = 0;
    uint64_t links_ = 0;
    std::unordered_map<std::string, size_t> ids_;
    std::vector<uint64_t> deepest_;  // per node, the innermost subgraph it was last recorded in
    std::vector<uint64_t> parent_;   // per subgraph, the one around it
    std::vector<size_t> depth_;      // per subgraph, how deep it lies
    std::unordered_map<std::string, uint64_t> named_;
};

}  // namespace

DotCount countDot(const QByteArray& dot)
{
    return Counter(dot).count();
}

}  // namespace document
